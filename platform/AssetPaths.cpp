/*
 * Picks the assets folder anew on each call; the mutex lets the override be set from another
 * thread.
 */
#include "platform/AssetPaths.h"

#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

std::mutex g_mutex;
std::filesystem::path g_override;

}  // namespace

std::filesystem::path AssetsDir() {
    std::lock_guard lock(g_mutex);
    if (!g_override.empty()) {
        return g_override;
    }
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("ORLIX_ASSETS_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    return ORLIX_ASSETS_DIR;
}

// An empty path removes the override.
void SetAssetsDir(std::filesystem::path dir) {
    std::lock_guard lock(g_mutex);
    g_override = std::move(dir);
}

std::filesystem::path AssetPath(std::string_view relative) {
    return AssetsDir() / std::filesystem::path(relative);
}

}  // namespace platform
