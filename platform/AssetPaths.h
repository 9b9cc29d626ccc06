// Where the game's designer data (assets/) is read from.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The assets folder: the one set with SetAssetsDir, else $ORLIX_ASSETS_DIR, else the source tree's assets/.
std::filesystem::path AssetsDir();
void SetAssetsDir(std::filesystem::path dir);

// AssetsDir() / relative, e.g. AssetPath("config/game_config.json").
std::filesystem::path AssetPath(std::string_view relative);

}  // namespace platform
