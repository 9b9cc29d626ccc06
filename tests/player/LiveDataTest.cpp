/*
 * Drives the countdown and lives logic on a fixed clock, so that end times can be compared
 * exactly. The fixture freezes the time and moves it with Advance, while the fake host supplies
 * the limits and collects the raised events. Putting timeDone in the past plays an app that was
 * closed for a while.
 */
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "player/LiveData.h"
#include "tests/player/FakePlayerSecretHost.h"

using namespace Orlix;

using platform::DateTime;

namespace {

class LivesTest : public ::testing::Test {
protected:
    LivesTest() { platform::SetFixedNow(now); }
    // Lifts the fixed time, which would otherwise still hold for later tests in the same process.
    ~LivesTest() override { platform::SetFixedNow(std::nullopt); }

    void Advance(double seconds) {
        now = now.AddSeconds(seconds);
        platform::SetFixedNow(now);
    }

    DateTime now = *DateTime::FromCivil(2026, 5, 10, 9, 0, 0);
    FakePlayerSecretHost host;
};

}  // namespace

TEST_F(LivesTest, LoopingCountdownCountsEndedPeriodsAndRealigns) {
    struct Case {
        double overdue;
        int expected;
        double nextInSeconds;
    };
    // Period 600: 1400 s overdue gives floor(1400 / 600) + 1 = 3 and the next end 400 s from now;
    // ending exactly now gives 1 and a full period.
    const Case cases[] = {{1400, 3, 400}, {0, 1, 600}, {599, 1, 1}, {600, 2, 600}, {0.5, 1, 599.5}};
    for (const auto& c : cases) {
        TimeCountDown countdown(true);
        countdown.timeDone = now.AddSeconds(-c.overdue);
        EXPECT_EQ(countdown.GetCountDoneTimes(600), c.expected) << c.overdue;
        // The new end stays on the old rhythm: three periods are 1800 s after the old end, and
        // 1800 - 1400 leaves 400 s. Counting a full period from now would lose the 200 s already
        // waited.
        EXPECT_EQ(countdown.timeDone, now.AddSeconds(c.nextInSeconds)) << c.overdue;
    }
    TimeCountDown running(true);
    running.SetTimeDone(10);
    EXPECT_EQ(running.GetCountDoneTimes(600), 0);

    TimeCountDown once(false);
    // Without looping there is a single end: 5000 s overdue still counts as 1, and timeDone is not
    // moved.
    once.timeDone = now.AddSeconds(-5000);
    EXPECT_EQ(once.GetCountDoneTimes(600), 1);
    EXPECT_EQ(once.GetCountDoneTimes(600), 1);  // stays ended
    EXPECT_EQ(once.timeDone, now.AddSeconds(-5000));
}

TEST_F(LivesTest, ClosedAppRefillsLivesUpToTheMaximum) {
    LiveData lives;
    lives.Init();
    lives.liveAmount = 1;
    // At 1400 s overdue three periods have ended, so 1 life becomes 4, still below the maximum of
    // 5, and the next is due in 400 s.
    lives.countDownLive.timeDone = now.AddSeconds(-1400);
    lives.CheckAddLife();
    EXPECT_EQ(lives.liveAmount, 4);
    EXPECT_EQ(lives.countDownLive.timeDone, now.AddSeconds(400));

    // A new record's zero date is ages ago: the stock is capped, nothing overflows.
    LiveData fresh;
    fresh.Init();
    fresh.liveAmount = 0;
    fresh.CheckAddLife();
    EXPECT_EQ(fresh.liveAmount, host.lives.maxLive);
}

TEST_F(LivesTest, SpendingFromAFullStockStartsTheCountdownOnce) {
    LiveData lives;
    lives.Init();
    lives.liveAmount = host.lives.maxLive;
    lives.UseLife();
    EXPECT_EQ(lives.liveAmount, host.lives.maxLive - 1);
    const DateTime due = now.AddSeconds(600);
    EXPECT_EQ(lives.countDownLive.timeDone, due);
    // The second life is spent while the countdown runs. Restarting it here would move the end
    // from 600 s to 700 s and delay the life already on its way.
    Advance(100);
    lives.UseLife();
    EXPECT_EQ(lives.countDownLive.timeDone, due);
    EXPECT_EQ(lives.liveAmount, host.lives.maxLive - 2);
}

TEST_F(LivesTest, InfiniteLivesCostNothingAndRaiseTheirEvent) {
    LiveData lives;
    lives.Init();
    lives.liveAmount = 2;
    // Set directly so that SetInfinite has a flag to clear; the same call raises the lives from 2
    // to 5.
    lives.isIngame = true;
    lives.SetInfinite(true);
    EXPECT_EQ(lives.liveAmount, host.lives.maxLive);
    EXPECT_FALSE(lives.isIngame);
    EXPECT_EQ(lives.countDownInfinite.timeDone, now.AddSeconds(3600));
    lives.SetIngame(true);
    EXPECT_FALSE(lives.isIngame);
    lives.UseLife();
    EXPECT_EQ(lives.liveAmount, host.lives.maxLive);
    lives.SetInfinite(false);
    // Switching on and switching off raise the same name. The comparison covers the whole list, so
    // the calls in between raised nothing.
    EXPECT_EQ(host.events, (std::vector<std::string>{"GamePlay.ON_CHANGE_INFINITE_LIVE",
                                                     "GamePlay.ON_CHANGE_INFINITE_LIVE"}));

    lives.SetIngame(true);
    // With infinite lives off the flag is accepted again, and leaving the level costs one life, 5
    // to 4.
    lives.CheckQuitIngame();
    EXPECT_EQ(lives.liveAmount, host.lives.maxLive - 1);
    EXPECT_FALSE(lives.isIngame);
}

TEST_F(LivesTest, TimeShowFormats) {
    struct Case {
        double remaining;
        const char* text;
    };
    // Fractions are cut off, so 59.9 shows 00:59. Hours appear from 3600 s on, a full day or more
    // gives an empty text, and a time already past shows how long ago it ended, so -65 gives
    // 01:05.
    const Case cases[] = {{0, "00:00"},    {59.9, "00:59"},    {400, "06:40"},
                          {3599, "59:59"}, {3600, "01:00:00"}, {86399, "23:59:59"},
                          {86400, ""},     {200000, ""},       {-65, "01:05"}};
    for (const auto& c : cases) {
        TimeCountDown countdown(false);
        countdown.timeDone = now.AddSeconds(c.remaining);
        EXPECT_EQ(countdown.TimeShow(), c.text) << c.remaining;
        EXPECT_EQ(countdown.IsCountDone(), c.remaining <= 0) << c.remaining;
    }
}
