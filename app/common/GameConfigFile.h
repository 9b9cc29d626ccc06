// Loads the designer configuration file from the assets folder for the game and the tools.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "gameplay/GameConfig.h"

namespace app {

// The configuration read from `path` (by default the assets' config/game_config.json), or nothing
// with `error` naming the file and, for bad content, the field.
std::optional<GameConfig> LoadGameConfigFile(std::string& error);
std::optional<GameConfig> LoadGameConfigFile(const std::filesystem::path& path, std::string& error);

}  // namespace app
