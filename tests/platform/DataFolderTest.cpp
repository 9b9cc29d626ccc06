/*
 * Checks how the data and cache folders are chosen from XDG variables, HOME or an explicit
 * override, and when they get created. Each case works in its own temporary folder or under the
 * system one. The environment and the override belong to the whole process, so scoped guards put
 * variables back and tests that set an override clear it before they end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/DataFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because the pointer from getenv may stop being valid once
            // setenv changes the variable.
            m_Old = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // A variable that was unset is unset again, which differs from one that was set to an
        // empty string.
        if (m_Old) {
            ::setenv(m_Name, m_Old->c_str(), 1);
        } else {
            ::unsetenv(m_Name);
        }
    }

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

}  // namespace

TEST(DataFolder, FollowsXdgThenHomeAndCreatesTheFolder) {
    testing_support::TempDir dir;
    // An override would win over the environment, so it is cleared before the variables are tried.
    platform::SetDataDir({});
    {
        ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        EXPECT_EQ(platform::DataDir(), dir / "xdg" / "orlix-pour");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "orlix-pour"));
    }
    {
        // A relative XDG_DATA_HOME is invalid and ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/path");
        ScopedEnv home("HOME", dir.Path().c_str());
        EXPECT_EQ(platform::DefaultDataDir(), dir / ".local" / "share" / "orlix-pour");
    }
}

TEST(DataFolder, CacheFolderFollowsXdgThenHome) {
    testing_support::TempDir dir;
    {
        ScopedEnv xdg("XDG_CACHE_HOME", (dir / "xdg").c_str());
        EXPECT_EQ(platform::DefaultCacheDir(), dir / "xdg" / "orlix-pour");
        EXPECT_FALSE(std::filesystem::exists(dir / "xdg"));  // made by whoever writes there
    }
    {
        ScopedEnv xdg("XDG_CACHE_HOME", "relative/path");
        ScopedEnv home("HOME", dir.Path().c_str());
        EXPECT_EQ(platform::DefaultCacheDir(), dir / ".cache" / "orlix-pour");
    }
    {
        ScopedEnv xdg("XDG_CACHE_HOME", "");
        // With neither variable usable there is no base folder, and the result is an empty path.
        ScopedEnv home("HOME", "");
        EXPECT_TRUE(platform::DefaultCacheDir().empty());
    }
}

TEST(DataFolder, OverrideWinsAndHoldsTheSettingsFile) {
    testing_support::TempDir dir;
    platform::SetDataDir(dir / "a" / "b");
    EXPECT_EQ(platform::SettingsFilePath(), dir / "a" / "b" / "settings.json");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
    platform::SetDataDir({});
}

TEST(DataFolder, AFolderThatCannotBeCreatedIsLoggedOnce) {
    testing_support::TempDir dir;
    // A regular file stands where a parent folder is needed, so creating "data" below it must
    // fail.
    std::ofstream(dir / "file") << "x";
    platform::SetDataDir(dir / "file" / "data");
    testing_support::LogCapture log;
    platform::DataDir();
    platform::DataDir();
    EXPECT_EQ(log.Errors().size(), 1u);
    platform::SetDataDir({});
}

TEST(DataFolder, TestsNeverReachThePlayersFolder) {
    const std::string temp = std::filesystem::temp_directory_path().string();
    EXPECT_TRUE(platform::DataDir().string().starts_with(temp)) << platform::DataDir();
    EXPECT_TRUE(platform::DefaultDataDir().string().starts_with(temp)) << platform::DefaultDataDir();
}
