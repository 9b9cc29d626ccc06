// The designer configuration: any text is refused with a reason naming the source, or it is a
// configuration from which the game can deal its levels.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/Game.h"
#include "config/GameConfigLoader.h"
#include "gameplay/LevelChoice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto config = GameConfigLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                                "game_config.json");
    if (!config) {
        if (config.error().rfind("game_config.json", 0) != 0) {
            std::abort();  // every error starts with the file's name
        }
        return 0;
    }
    Orlix::Game game;
    std::string error;
    for (const int counter : {0, 1, 2, 9, 30, 250}) {
        LevelChoice::PrepareFlags(game, counter, false);
        if (!LevelChoice::Choose(game, *config, counter, false, nullptr, error)) {
            std::abort();  // an accepted configuration deals every level
        }
    }
    return 0;
}
