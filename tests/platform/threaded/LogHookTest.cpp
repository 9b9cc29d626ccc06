/*
 * Registers hooks on the process-wide log and checks what removal promises. Removing a hook from
 * another thread blocks until its running call has ended, while removing it from inside the hook
 * returns at once, and either way later lines no longer reach it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Log.h"

namespace {

// Lets the test's error lines through to the hooks whatever level another test left; restores it.
class ErrorsOnly {
public:
    ErrorsOnly() : m_Was(platform::MinimumLevel()) { platform::SetMinimumLevel(platform::LogLevel::Error); }
    ~ErrorsOnly() { platform::SetMinimumLevel(m_Was); }

private:
    platform::LogLevel m_Was;
};

}  // namespace

TEST(LogHook, RemoveWaitsForACallRunningOnAnotherThread) {
    ErrorsOnly level;
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
    const int id = platform::AddLogHook([&](platform::LogLevel, const std::string&) {
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    std::thread writer([] { platform::LogError("from the writer"); });
    // Removal has to start after the hook was entered and before its 50 ms sleep ends. Without
    // this wait the writer might not have reached the hook yet, and finished would still be false.
    while (!entered) {
        std::this_thread::yield();
    }
    platform::RemoveLogHook(id);
    EXPECT_TRUE(finished) << "RemoveLogHook returned while the hook was still running";
    writer.join();
}

TEST(LogHook, RemovedHookIsNeverCalledAgainAndAHookMayRemoveItself) {
    ErrorsOnly level;
    std::atomic<int> calls{0};
    // Declared before registration because the hook captures it by reference and reads the value
    // assigned after AddLogHook has returned.
    int id = 0;
    id = platform::AddLogHook([&](platform::LogLevel, const std::string&) {
        ++calls;
        platform::RemoveLogHook(id);  // must not wait for its own call
    });
    platform::LogError("first");
    platform::LogError("second");
    EXPECT_EQ(calls, 1);
}
