// orlix-pour-cli level: prints the board the game deals for a level counter, as a player would meet it.
#include <iostream>
#include <limits>

#include "app/cli/CliCommand.h"
#include "app/cli/CliOptions.h"
#include "board/LevelDataJson.h"
#include "config/Game.h"
#include "config/GameConfigLoader.h"
#include "gameplay/LevelChoice.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"
#include "services/ABTestApplication.h"

namespace Orlix {

namespace {

constexpr const char* kUsage = "level --counter L [--final-flags] [--bonus]";

// Return code 2 means the options were wrong and the usage line is shown; failures after parsing
// return 1 without it.
int Fail(const std::string& error) {
    std::cerr << "level: " << error << "\nusage: orlix-pour-cli " << kUsage << "\n";
    return 2;
}

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// source.
const char* SourceName(LevelChoice::Source source) {
    switch (source) {
        case LevelChoice::Source::Tutorial:
            return "tutorial";
        case LevelChoice::Source::Generated:
            return "generated";
        case LevelChoice::Source::LevelHint:
            return "level hint";
    }
    // Reached only when the value matches none of the cases above.
    return "?";
}

// Everything about the level goes to stderr and only the board's JSON to stdout, so the output can
// be piped or saved as it is.
int RunLevel(const std::vector<std::string>& args) {
    const auto options = cli::CliOptions::Parse(args, {"--counter"}, {"--final-flags", "--bonus"});
    if (!options) {
        return Fail(options.error());
    }
    // The level number is counter + 1, so the counter stays one below the largest int.
    const auto counter = options->Int("--counter", 0, std::numeric_limits<std::int32_t>::max() - 1);
    if (!counter) {
        return Fail(counter.error());
    }
    const auto config = GameConfigLoader::LoadDefault();
    if (!config) {
        std::cerr << "level: " << config.error() << "\n";
        return 1;
    }

    Orlix::Game game;
    // The final results go into the game before PrepareFlags and Choose, which both work on this
    // same object.
    if (options->HasFlag("--final-flags")) {
        if (const auto applied = ABTestApplication::ApplyShippedFinalResults(game); !applied) {
            std::cerr << "level: " << applied.error() << "\n";
            return 1;
        }
    }
    const bool bonus = options->HasFlag("--bonus");
    platform::SetDeveloperLogging(true);
    // Runs before Choose with the same counter and bonus value, so that the flags and the chosen
    // level belong to one request.
    LevelChoice::PrepareFlags(game, *counter, bonus);
    const auto choice = LevelChoice::Choose(game, *config, *counter, bonus, nullptr);
    if (!choice) {
        std::cerr << "level: " << choice.error() << "\n";
        return 1;
    }
    // Counter 0 prints "level 1 (counter 0)"; the upper limit on the option keeps this addition
    // from overflowing.
    std::cerr << "level " << *counter + 1 << " (counter " << *counter << "): " << SourceName(choice->source);
    // A count of zero or less is left out of the line.
    if (choice->numberColor > 0) {
        std::cerr << ", " << choice->numberColor << " colours";
    }
    std::cerr << ", " << choice->tubeSize << " layers per tube";
    if (choice->isTutorial) {
        std::cerr << ", guidance from step " << choice->tutIndex;
    }
    if (game.IsBlindMode()) {
        std::cerr << ", hidden layers";
    }
    std::cerr << (bonus ? ", bonus level" : "") << "\n";
    std::cout << platform::DumpJson(LevelDataJson::ToJson(choice->level)) << "\n";
    return 0;
}

// Constructed during static initialisation, which is what makes the command known without a call
// from elsewhere.
const cli::Registration kRegistration("level", cli::Command{kUsage, RunLevel});

}  // namespace

}  // namespace Orlix
