// orlix-pour-cli deal: prints the level the generator deals for a seed, colour count and tube size.
#include <iostream>
#include <limits>

#include "app/cli/CliCommand.h"
#include "app/cli/CliOptions.h"
#include "board/LevelDataJson.h"
#include "config/GameConfig.h"
#include "levels/LevelGenerator.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"

namespace Orlix {

namespace {

constexpr const char* kUsage = "deal --seed S --colors C --size N [--raw]";
// Tube sizes past this are no board the game draws.
constexpr int kMaxTubeSize = 10;

int Fail(const std::string& error) {
    std::cerr << "deal: " << error << "\nusage: orlix-pour-cli " << kUsage << "\n";
    return 2;
}

int RunDeal(const std::vector<std::string>& args) {
    const auto options = cli::CliOptions::Parse(args, {"--seed", "--colors", "--size"}, {"--raw"});
    if (!options) {
        return Fail(options.error());
    }
    const auto seed = options->Int("--seed", std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
    if (!seed) {
        return Fail(seed.error());
    }
    const auto colours = options->Int("--colors", 1, GameConfig::kMaxColors);
    if (!colours) {
        return Fail(colours.error());
    }
    const auto size = options->Int("--size", 1, kMaxTubeSize);
    if (!size) {
        return Fail(size.error());
    }
    // The generator's rejections are debug lines; a designer asking for a deal wants to see them.
    platform::SetDeveloperLogging(true);
    const LevelData level = options->HasFlag("--raw")
                                ? LevelGenerator::SimpleGenerateLevel(*seed, *colours, *size)
                                : LevelGenerator::SimpleGenerateValidLevel(*seed, *colours, *size);
    std::cout << platform::DumpJson(LevelDataJson::ToJson(level)) << "\n";
    return 0;
}

const cli::Registration kRegistration("deal", cli::Command{kUsage, RunDeal});

}  // namespace

}  // namespace Orlix
