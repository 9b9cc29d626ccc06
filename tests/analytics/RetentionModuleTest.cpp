/*
 * Drives RetentionModule through scripted clock readings and checks its two counters: distinct
 * dates seen, and whole days since the first check plus one. Each test sets the fake server's
 * time, calls UpdateTimeNow, then reads the counters. State passes through PlayerPrefsModule into
 * an in-memory store, so a second module over the same store can resume it.
 */
#include <gtest/gtest.h>

#include <string>

#include "analytics/RetentionModule.h"
#include "platform/MemorySettingsStore.h"
#include "player/JsonModule.h"
#include "player/PlayerPrefsModule.h"
#include "tests/analytics/AnalyticsFixture.h"

using namespace Orlix;

namespace {

using platform::DateTime;

// The result is dereferenced unchecked, so pass only a day and hour that exist in March 2026.
DateTime At(int day, int hour) {
    return *DateTime::FromCivil(2026, 3, day, hour);
}

class RetentionModuleTest : public ::testing::Test {
protected:
    platform::MemorySettingsStore store;
    JsonModule json;
    // Built from store and json, so it must stay declared after them.
    PlayerPrefsModule data{store, json};
    analytics_test::FakeTimeServer time;
};

TEST_F(RetentionModuleTest, CountsDatesAndDaysAcrossAScriptedCalendar) {
    RetentionModule retention(data, time);
    struct Check {
        DateTime now;
        int dx;
        int dy;
        const char* what;
    };
    // The first check is day 10 at 9:00. Day 11 at 12:00 is 27 hours later, one whole day, so dy
    // is 2; day 13 at 10:00 is 73 hours later, so dy is 4. dx grows whenever the date differs from
    // the previous check, even backwards.
    const Check checks[] = {
        {At(10, 9), 1, 1, "install"},
        {At(10, 23), 1, 1, "same day"},
        {At(11, 8), 2, 1, "next date, but not yet 24 hours after the first check"},
        {At(11, 12), 2, 2, "same date, a whole day after the first check"},
        {At(13, 10), 3, 4, "a day skipped"},
        {At(8, 1), 4, 4, "clock set days back: the day number stays"},
        {At(10, 1), 5, 1, "clock less than a day behind the first check"},
        {At(14, 10), 6, 5, "clock right again"},
    };
    for (const Check& check : checks) {
        SCOPED_TRACE(check.what);
        time.now = check.now;
        retention.UpdateTimeNow();
        EXPECT_EQ(retention.GetCountDate(), check.dx);
        EXPECT_EQ(retention.GetCountDay(), check.dy);
    }
    EXPECT_EQ(store.GetString(RetentionModule::kFirstTime), std::to_string(At(10, 9).Ticks()));
    EXPECT_EQ(store.GetString(RetentionModule::kLastTime), std::to_string(At(14, 10).Ticks()));
    EXPECT_EQ(store.GetInt(RetentionModule::kCountDate), 6);
    EXPECT_EQ(store.GetInt(RetentionModule::kCountDay), 5);
    EXPECT_TRUE(retention.IsNewDay(4));
    EXPECT_FALSE(retention.IsNewDay(5));
}

TEST_F(RetentionModuleTest, AnswersOneUntilTheFirstCheckOfTheRunAndResumesFromTheStore) {
    {
        RetentionModule first(data, time);
        time.now = At(10, 9);
        first.UpdateTimeNow();
        time.now = At(12, 9);
        first.UpdateTimeNow();
    }
    RetentionModule second(data, time);
    EXPECT_EQ(second.GetCountDate(), 1);
    EXPECT_EQ(second.GetCountDay(), 1);
    // 59 hours after the first check is two whole days, hence day 3; the date matches the last
    // stored one, so the date count stays 2.
    time.now = At(12, 20);
    second.UpdateTimeNow();
    EXPECT_EQ(second.GetCountDate(), 2);
    EXPECT_EQ(second.GetCountDay(), 3);
}

TEST_F(RetentionModuleTest, AnUnreadableStoredTimeCountsFromNow) {
    store.SetString(RetentionModule::kFirstTime, "garbage");
    store.SetString(RetentionModule::kLastTime, "-5");
    time.now = At(10, 9);
    RetentionModule retention(data, time);
    retention.UpdateTimeNow();
    EXPECT_EQ(retention.GetCountDate(), 1);
    EXPECT_EQ(retention.GetCountDay(), 1);
}

}  // namespace
