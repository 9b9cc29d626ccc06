// Reads the designer configuration from its JSON text and checks it before the game relies on it.
//
// Every failure names the source and the field ("config/game_config.json: difficultyConfigV3[2]:
// expected 4 numbers"); nothing in the text can crash the reader. Besides the shapes it checks what
// the game needs to deal every level: each difficulty row fits the board and the colour table, a
// row applies from the first generated level on, tutorial levels fit the board, every hint skill
// has a row, and the lives timer has a period.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "config/GameConfig.h"
#include "platform/Result.h"

struct GameConfigLoader {
    // Relative asset path of the configuration.
    static constexpr std::string_view kAssetPath = "config/game_config.json";

    // The configuration, or why not. `sourceName` starts every error message.
    static platform::Result<GameConfig> Parse(std::string_view text, std::string_view sourceName);
    // The configuration read from a file, errors starting with its path (missing, unreadable, bad content).
    static platform::Result<GameConfig> LoadFile(const std::filesystem::path& path);
    // LoadFile on the assets' config/game_config.json.
    static platform::Result<GameConfig> LoadDefault();
};
