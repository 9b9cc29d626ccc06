/*
 * Checks a configuration file's size, reads it whole and passes the text to the parser, reporting
 * each failure through the error string.
 */
#include "app/common/GameConfigFile.h"

#include <fstream>
#include <sstream>

#include "gameplay/GameConfigLoader.h"
#include "platform/AssetPaths.h"

namespace app {

namespace {
// A configuration file larger than this is not one of ours.
constexpr std::uintmax_t kMaxConfigBytes = 16u * 1024u * 1024u;
}  // namespace

std::optional<GameConfig> LoadGameConfigFile(std::string& error) {
    return LoadGameConfigFile(platform::AssetPath(GameConfigLoader::kAssetPath), error);
}

std::optional<GameConfig> LoadGameConfigFile(const std::filesystem::path& path, std::string& error) {
    const std::string name = path.string();
    std::error_code code;
    // The error code form reports a missing file as a message rather than an exception.
    const auto size = std::filesystem::file_size(path, code);
    if (code) {
        error = name + ": cannot be read (" + code.message() + ")";
        return std::nullopt;
    }
    if (size > kMaxConfigBytes) {
        error = name + ": larger than " + std::to_string(kMaxConfigBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // This catches a file that did not open. An empty file sets the failure bit on text, not on
    // file, so it goes on to Parse as an empty string.
    if (!file) {
        error = name + ": cannot be read";
        return std::nullopt;
    }
    return GameConfigLoader::Parse(text.str(), name, error);
}

}  // namespace app
