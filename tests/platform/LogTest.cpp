/*
 * Checks what decides the log threshold: an explicit minimum level beats the developer switch
 * until it is cleared. Both are process-wide, so the test ends with the level cleared and the
 * switch off.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

TEST(Log, ALevelFromTheCommandLineWinsOverTheDeveloperSwitch) {
    platform::SetMinimumLevel(platform::LogLevel::Error);
    platform::SetDeveloperLogging(true);  // as the settings' developer switch does at start
    {
        testing_support::LogCapture log;
        platform::Log("plain");
        platform::LogWarning("warning");
        platform::LogError("error");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, "error");
    }
    platform::ClearMinimumLevel();
    platform::SetDeveloperLogging(true);
    {
        testing_support::LogCapture log;
        // The same plain message was dropped above while the explicit level stood.
        platform::Log("plain");
        EXPECT_EQ(log.Lines().size(), 1u) << "without a command-line level the switch decides";
    }
    platform::SetDeveloperLogging(false);
}
