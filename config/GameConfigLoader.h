// Reads the designer configuration from its JSON text and checks it before the game relies on it.
//
// Every failure names the source and the field ("config/game_config.json: difficultyConfigV3[2]:
// expected 4 numbers"); nothing in the text can crash the reader. Besides the shapes it checks what
// the game needs to deal every level: each difficulty row fits the board and the colour table, the
// rows are in order of their first level and one applies from the first generated level on, every
// tutorial level fits the board and can be won (PlayableBoard), every hint skill has a row, the lives
// timer has a period, and every number is one the game can play with (animation times up to
// kMaxAnimationSeconds, the level gift's progress within [0, 1] and its gold within
// [0, kMaxLevelGiftGold]).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "config/GameConfig.h"
#include "platform/Result.h"

namespace Orlix {

struct GameConfigLoader {
    // Relative asset path of the configuration.
    static constexpr std::string_view kAssetPath = "config/game_config.json";
    // The longest animation time a set may hold, seconds.
    static constexpr float kMaxAnimationSeconds = 10.0f;
    // The most gold one level gift may pay.
    static constexpr float kMaxLevelGiftGold = 100000.0f;

    // The configuration, or why not. `sourceName` starts every error message.
    static platform::Result<GameConfig> Parse(std::string_view text, std::string_view sourceName);
    // The configuration read from a file, errors starting with its path (missing, unreadable, bad content).
    static platform::Result<GameConfig> LoadFile(const std::filesystem::path& path);
    // LoadFile on the assets' config/game_config.json.
    static platform::Result<GameConfig> LoadDefault();
};

}  // namespace Orlix
