/*
 * Kills a saving child process at random moments, over 200 rounds, and checks after each kill that
 * any settings file present is one complete version. The child counts on from what the file holds
 * and the parent reopens the file once the child is gone, so versions carry over between rounds.
 * Counter, payload and half all derive from one number, so a mix of two versions would show.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/FileSettingsStore.h"
#include "platform/Log.h"
#include "tests/support/TempDir.h"

namespace {

// Version n of the saved data: a counter and a payload large enough that a write takes a while, so
// kills land in the middle of writes as well as between them.
std::string Payload(int n) {
    std::string text;
    text.reserve(16 * 1024);
    while (text.size() < 16 * 1024) {
        text += "version " + std::to_string(n) + ";";
    }
    return text;
}

[[noreturn]] void SaveForever(const std::filesystem::path& file) {
    platform::FileSettingsStore store(file);
    // Exiting by itself makes the parent's WIFSIGNALED check fail, so damage found by the child is
    // not hidden by a fresh start. _exit skips the exit handlers inherited from the test process.
    if (store.LastLoad() == platform::FileSettingsStore::LoadResult::MovedAside) {
        ::_exit(3);
    }
    for (int n = store.GetInt("counter") + 1;; ++n) {
        store.SetInt("counter", n);
        store.SetString("payload", Payload(n));
        store.SetFloat("half", static_cast<float>(n) / 2.0f);
        store.Save();
    }
}

}  // namespace

TEST(SettingsCrashSafety, KillDuringSaveAlwaysLeavesAWholeVersion) {
    testing_support::TempDir dir;
    const auto file = dir / "settings.json";
    // The fixed seed repeats the same delays, though where a kill lands still depends on
    // scheduling.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 60000);

    int lastCounter = 0;
    int versionsSeen = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveForever(file);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(5000 + delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own in round " << round;

        // A kill before the first finished save leaves no file, which is acceptable only while no
        // version has been seen.
        if (!std::filesystem::exists(file)) {
            ASSERT_EQ(lastCounter, 0) << "the file vanished after version " << lastCounter;
            continue;
        }
        platform::FileSettingsStore store(file);
        ASSERT_EQ(store.LastLoad(), platform::FileSettingsStore::LoadResult::Loaded)
            << "round " << round << ": " << store.LoadError();
        const int counter = store.GetInt("counter");
        // Equality is allowed because a child may die before it completes a new version.
        ASSERT_GE(counter, lastCounter);
        ASSERT_EQ(store.GetString("payload"), Payload(counter));
        ASSERT_EQ(store.GetFloat("half"), static_cast<float>(counter) / 2.0f);
        if (counter != lastCounter) {
            ++versionsSeen;
        }
        lastCounter = counter;
    }
    // The children really did save: many different versions were found across the rounds.
    EXPECT_GT(versionsSeen, 10);
}
