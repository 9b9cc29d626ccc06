/*
 * Works out the data folder afresh on each call, from the override or else the environment, and
 * creates it on the way. DataDir and CheckDataDirUsable follow the same rule, but the first logs a
 * failure and still returns the path, while the second hands the failure back and also tries a
 * write. g_mutex guards the override and the last reported failure, so SetDataDir takes effect
 * from the next call on.
 */
#include "platform/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "platform/Log.h"

namespace platform {
namespace {

std::mutex g_mutex;
std::filesystem::path g_override;
// The last folder whose failure was logged: repeated calls for it stay quiet, while a different
// failing folder is logged anew.
std::filesystem::path g_reportedFailure;

}  // namespace

namespace {

// The game's folder under an XDG base folder: the variable's value when it is absolute, else the
// home-relative default; empty without a home.
std::filesystem::path XdgFolder(const char* variable, const char* underHome) {
    // A relative value counts as unset, so the result does not shift with the working folder.
    if (const char* xdg = std::getenv(variable); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "orlix-pour";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / underHome / "orlix-pour";
    }
    return {};
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    std::filesystem::path dir = XdgFolder("XDG_DATA_HOME", ".local/share");
    // No home at all (a bare service account): the working folder is the only place left.
    return dir.empty() ? std::filesystem::current_path() / ".orlix-pour" : dir;
}

std::filesystem::path DefaultCacheDir() {
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

std::filesystem::path DataDir() {
    std::lock_guard lock(g_mutex);
    const std::filesystem::path dir = g_override.empty() ? DefaultDataDir() : g_override;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if ((ec || !std::filesystem::is_directory(dir)) && g_reportedFailure != dir) {
        g_reportedFailure = dir;
        LogError("cannot create data folder " + dir.string() + ": " +
                 (ec ? ec.message() : std::string("a file of that name is in the way")));
    }
    return dir;
}

void SetDataDir(std::filesystem::path dir) {
    std::lock_guard lock(g_mutex);
    g_override = std::move(dir);
}

Result<void> CheckDataDirUsable() {
    std::filesystem::path dir;
    {
        // Only the choice of folder needs the lock; the disk work below runs without it.
        std::lock_guard lock(g_mutex);
        dir = g_override.empty() ? DefaultDataDir() : g_override;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        return Fail("cannot create data folder " + dir.string() + ": " +
                    (ec ? ec.message() : std::string("a file of that name is in the way")));
    }
    // mkstemp writes the name it picked into this string, so the unlink below removes exactly the
    // file made here.
    std::string probe = (dir / ".write-check.XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return Fail("cannot write in data folder " + dir.string() + ": " + std::strerror(errno));
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return Ok();
}

std::filesystem::path SettingsFilePath() {
    return DataDir() / "settings.json";
}

}  // namespace platform
