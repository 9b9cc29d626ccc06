/*
 * Runs AutoSolve's background search and checks it against a plain SolveSearch run on the same
 * board, then checks refusal, stopping and destruction. The test thread starts a search with
 * SolveLevel and polls IsRunnig or IsHaveResult through WaitFor before it reads BestSolve and
 * TryCount. Where timing matters, GatedClock holds the search at its first clock reading, so the
 * test decides when it goes on. Captured log lines show refusals and worker ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "levels/Solve/AutoSolve.h"
#include "levels/Solve/SolveSearch.h"
#include "platform/Log.h"
#include "tests/levels/Solve/SolveTestBoards.h"
#include "tests/support/LogCapture.h"

using namespace Orlix;

using Orlix::Solve::AutoSolve;
using Orlix::Solve::BoardShape;
using Orlix::Solve::Move;
using Orlix::Solve::SearchSettings;
using Orlix::Solve::SolveSearch;

namespace {

// Polls like the main thread does once per frame; gives up after a minute.
bool WaitFor(const std::function<bool()>& condition) {
    // Counts sleeps, not elapsed time: 60000 rounds of at least 1 ms each, so the real limit is a
    // minute or somewhat more.
    for (int frame = 0; frame < 60000; ++frame) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The condition may have turned true during the last sleep, so it gets one more look.
    return condition();
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A clock whose first reading (the search's start) waits until `release` is true.
SolveSearch::Clock GatedClock(std::function<bool()> release) {
    // The flag is shared because std::function needs a copyable callable and an atomic cannot be
    // copied. Copies of the clock therefore use one flag, and only the first reading among them
    // waits.
    auto started = std::make_shared<std::atomic<bool>>(false);
    return [started, release = std::move(release)] {
        // exchange returns the old value, so exactly one reading sees false and spins; later
        // readings return the time at once.
        if (!started->exchange(true)) {
            while (!release()) {
                std::this_thread::yield();
            }
        }
        return SteadySeconds();
    };
}

// A board whose full search runs far longer than any test.
LevelData LongBoard() {
    return solvetest::RandomDeal(3, 13, 2, 4);
}

// Lifts the time and try limits and the stop at the first result, so a search on a large board
// goes on until the test stops it.
void Unlimited(AutoSolve& solver) {
    solver.solveMaxTimeSeconds = 1e9f;
    solver.solveMaxTryCount = INT_MAX;
    solver.isStopOnFirstResult = false;
}

}  // namespace

TEST(AutoSolveWorker, PublishedResultIsCompleteAndMatchesTheSearch) {
    const LevelData level = solvetest::RandomDeal(4, 6, 2, 4);
    SearchSettings settings;
    settings.isStopOnFirstResult = true;
    // The reference result comes from the same search run directly on this thread with the same
    // first-result setting.
    const auto expected = SolveSearch(solvetest::LoadTubes(level), settings).Run();
    ASSERT_GT(expected.resultCount, 0);

    AutoSolve solver;
    solver.isStopOnFirstResult = true;
    ASSERT_TRUE(solver.SolveLevel(level));
    // The check inside the condition runs on each poll, so it reads the result while the worker
    // may still be searching, not just after the end.
    ASSERT_TRUE(WaitFor([&] {
        if (solver.IsHaveResult()) {
            // Whatever the worker is doing now, a result seen is a whole solution.
            EXPECT_FALSE(solver.BestSolve().empty());
        }
        return !solver.IsRunnig();
    }));
    EXPECT_TRUE(solver.IsHaveResult());
    EXPECT_EQ(solver.BestSolve(), expected.bestSolve);
    // Equal try counts show that the worker took the same path through the search, not merely that
    // it found an equal answer.
    EXPECT_EQ(solver.TryCount(), expected.tryCount);
}

TEST(AutoSolveWorker, SecondSolveWhileRunningIsRefusedAndTheFirstContinues) {
    testing_support::LogCapture log;
    // Declared before the solver, so it is destroyed after it; the gate reads this flag by
    // reference from the worker.
    std::atomic<bool> release{false};
    const LevelData first = solvetest::RandomDeal(4, 6, 2, 4);
    AutoSolve solver;
    solver.isStopOnFirstResult = true;
    // The gate keeps the first search from finishing early, so both later requests are sure to
    // meet a running one.
    solver.SetClock(GatedClock([&] { return release.load(); }));
    ASSERT_TRUE(solver.SolveLevel(first));
    EXPECT_TRUE(solver.IsRunnig());

    EXPECT_FALSE(solver.SolveLevel(solvetest::RandomDeal(9, 5, 2, 4)));
    solver.CheckSolveNextLevel(solvetest::RandomDeal(10, 5, 2, 4));
    const auto lines = log.Errors();
    // One line comes from SolveLevel and one from CheckSolveNextLevel, whose refusal is visible
    // here only through the log.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Cannot Solve when running another Solve"), 2);
    EXPECT_TRUE(solver.IsRunnig());

    release = true;
    ASSERT_TRUE(WaitFor([&] { return !solver.IsRunnig(); }));
    SearchSettings settings;
    settings.isStopOnFirstResult = true;
    // A solution that fits the first board proves that neither refused board took its place.
    EXPECT_EQ(solver.BestSolve(), SolveSearch(solvetest::LoadTubes(first), settings).Run().bestSolve);
}

TEST(AutoSolveWorker, StopBeforeTheFirstSourceHandsOverNothing) {
    AutoSolve solver;
    Unlimited(solver);
    // The worker starts searching only once the main thread has asked it to stop.
    solver.SetClock(GatedClock([&] { return !solver.IsRunnig(); }));
    ASSERT_TRUE(solver.SolveLevel(solvetest::RandomDeal(4, 6, 2, 4)));
    solver.StopSolveLevel();
    // The gate opens only when IsRunnig is false, so the search could not take a step before the
    // stop. That is why no result and a try count of exactly 0 can be expected.
    EXPECT_FALSE(solver.IsRunnig());
    EXPECT_FALSE(solver.IsHaveResult());
    EXPECT_TRUE(solver.BestSolve().empty());
    EXPECT_EQ(solver.TryCount(), 0);
}

TEST(AutoSolveWorker, StopEndsALongSearchPromptly) {
    AutoSolve solver;
    Unlimited(solver);
    ASSERT_TRUE(solver.SolveLevel(LongBoard()));
    // Waiting for a first result puts the stop in the middle of the search, with something already
    // published.
    ASSERT_TRUE(WaitFor([&] { return solver.IsHaveResult(); }));
    // The full search keeps publishing shorter solutions while the main thread reads.
    for (int frame = 0; frame < 50; ++frame) {
        EXPECT_FALSE(solver.BestSolve().empty());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    solver.StopSolveLevel();
    EXPECT_FALSE(solver.IsRunnig());
    EXPECT_GT(solver.TryCount(), 0);
    // A count below INT_MAX shows that the stop ended the search, not the try limit.
    EXPECT_LT(solver.TryCount(), INT_MAX);
    // What was published before the stop stays readable and whole.
    EXPECT_FALSE(solver.BestSolve().empty());

    // A new search after a stop runs normally and starts without the old result.
    solver.isStopOnFirstResult = true;
    // One tube of four equal values and one empty tube: this search ends without a result.
    // IsHaveResult is thus false both right after the start and at the end, unless the old result
    // had been kept.
    ASSERT_TRUE(solver.SolveLevel(solvetest::MakeLevel({{0, 0, 0, 0}, {}})));
    EXPECT_FALSE(solver.IsHaveResult());
    ASSERT_TRUE(WaitFor([&] { return !solver.IsRunnig(); }));
    EXPECT_FALSE(solver.IsHaveResult());
}

// Turns on the developer lines (the worker's end lines are among them) for one test.
class DeveloperLines {
public:
    // Remembers the earlier setting so that the destructor can put it back and later tests log as
    // before.
    DeveloperLines() : m_Was(platform::IsDeveloperLogging()) { platform::SetDeveloperLogging(true); }
    ~DeveloperLines() { platform::SetDeveloperLogging(m_Was); }

private:
    bool m_Was;
};

// Counts whole-line matches at the Log level only; a line that merely contains the text does not
// count.
std::size_t CountLine(const testing_support::LogCapture& log, const std::string& text) {
    const auto lines = log.Of(platform::LogLevel::Log);
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
}

TEST(AutoSolveWorker, DestroyingTheSolverStopsItsWorker) {
    DeveloperLines developer;
    testing_support::LogCapture log;
    // Watches the object captured by the clock without keeping it alive.
    std::weak_ptr<int> clockAlive;
    auto solver = std::make_unique<AutoSolve>();
    Unlimited(*solver);
    solver->SetCurrentLevel(17);
    auto token = std::make_shared<int>(0);
    clockAlive = token;
    // Moving the token leaves the clock and its copies as the only owners, so the weak pointer
    // expires once the last copy is gone.
    solver->SetClock([token = std::move(token)] { return SteadySeconds(); });
    ASSERT_TRUE(solver->SolveLevel(LongBoard()));
    ASSERT_TRUE(WaitFor([&] { return solver->IsHaveResult(); }));
    EXPECT_EQ(CountLine(log, "END SOLVED !!! : 17"), 0u) << "the full search is still running";
    solver.reset();
    // The worker has run to its end and let go of everything it held.
    EXPECT_EQ(CountLine(log, "END SOLVED !!! : 17"), 1u);
    EXPECT_TRUE(clockAlive.expired());
}

TEST(AutoSolveWorker, ASearchSeenEndedHasWrittenItsEndLines) {
    DeveloperLines developer;
    testing_support::LogCapture log;
    AutoSolve solver;
    solver.isStopOnFirstResult = true;
    solver.SetCurrentLevel(41);
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(solver.SolveLevel(solvetest::RandomDeal(4 + round, 6, 2, 4)));
        ASSERT_TRUE(WaitFor([&] { return !solver.IsRunnig(); }));
        // The capture spans all rounds, so the count grows by one each time, from 1 after the
        // first round to 20 after the last. The check straight after IsRunnig turns false holds
        // only if the worker writes its end line first.
        EXPECT_EQ(CountLine(log, "END SOLVED !!! : 41"), static_cast<std::size_t>(round + 1));
    }
}

TEST(AutoSolveWorker, ImpossibleBoardIsRefusedWithoutStartingAWorker) {
    testing_support::LogCapture log;
    AutoSolve solver;
    // The tube holds three entries while the shape lists 2; SolveLevel must report this by its
    // return value and a single error line.
    EXPECT_FALSE(solver.SolveLevel(solvetest::MakeLevel({{1, 1, 1}}), BoardShape{{2}, false}));
    EXPECT_FALSE(solver.IsRunnig());
    const auto lines = log.Errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Cannot Solve an impossible board"), std::string::npos);
}
