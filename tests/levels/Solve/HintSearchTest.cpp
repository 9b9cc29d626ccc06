// The hint's answer: the depth-first search, the complete search behind it, and their verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "board/TubeRules.h"
#include "levels/Solve/CompleteSearch.h"
#include "levels/Solve/HintSearch.h"
#include "levels/Solve/SolveSearch.h"
#include "tests/levels/Solve/SolveTestBoards.h"

using namespace Orlix;

using Orlix::Solve::BoardShape;
using Orlix::Solve::CompleteSearch;
using Orlix::Solve::HintAnswer;
using Orlix::Solve::HintSearch;
using Orlix::Solve::HintSource;
using Orlix::Solve::SearchSettings;
using Orlix::Solve::SolveSearch;
using Orlix::Solve::SolveVerdict;
using Orlix::Solve::Tube;
using solvetest::MakeLevel;

namespace {

SearchSettings HintSettings() {
    SearchSettings settings;
    settings.isStopOnFirstResult = true;
    settings.solveMaxTimeSeconds = 3.0f;
    return settings;
}

TEST(HintSearch, FallbackSolvesWhatTheDepthFirstSearchMissesAndProvesTheRest) {
    // Small deals with little room: some are missed by the depth-first search's pruning, some
    // have no solution at all. Every verdict agrees with the plain reference walk, and every
    // solution plays to a win under the game's rules.
    int missedThenSolved = 0;
    int proved = 0;
    for (std::uint32_t seed = 0; seed < 160; ++seed) {
        const auto tubes =
            solvetest::LoadTubes(solvetest::RandomDeal(seed, 3 + static_cast<int>(seed % 2), 1, 3),
                                 BoardShape{std::vector<int>(static_cast<std::size_t>(4 + seed % 2), 3)});
        ASSERT_FALSE(tubes.empty()) << seed;
        const HintAnswer answer = HintSearch::Run(tubes, HintSettings());
        const bool solvable = solvetest::ReferenceSolvable(tubes);
        ASSERT_EQ(answer.verdict, solvable ? SolveVerdict::Solved : SolveVerdict::Unsolvable) << seed;
        if (solvable && answer.source != HintSource::AlreadySolved) {
            EXPECT_EQ(solvetest::ReplayFault(tubes, answer.moves), "") << seed;
        }
        if (answer.source == HintSource::Described) {
            // The depth-first search's own answer is kept as it is.
            EXPECT_EQ(answer.moves, SolveSearch(tubes, HintSettings()).Run().bestSolve) << seed;
        }
        missedThenSolved += answer.source == HintSource::Fallback ? 1 : 0;
        proved += answer.verdict == SolveVerdict::Unsolvable ? 1 : 0;
    }
    // The table exercises both ways out of the fallback.
    EXPECT_GT(missedThenSolved, 0);
    EXPECT_GT(proved, 0);
}

TEST(HintSearch, HiddenLayersPourOnlyWhatShowsAndTheVerdictsStillAgree) {
    // The same kind of small deals with every layer but each top one hidden, under each reveal
    // rule: both searches pour only visible layers and follow the reveals, so every verdict agrees
    // with the reference walk under the same rule and every solution replays as planned.
    int unsolvable = 0;
    int described = 0;
    for (const bool oneAtATime : {false, true}) {
        for (const bool allOnComplete : {true, false}) {
            const Orlix::Solve::RevealRule rule{oneAtATime, allOnComplete};
            SearchSettings settings = HintSettings();
            settings.reveal = rule;
            for (std::uint32_t seed = 0; seed < 40; ++seed) {
                const LevelData level = solvetest::RandomDeal(seed, 3 + static_cast<int>(seed % 2), 1, 3);
                const BoardShape shape = solvetest::HiddenStart(
                    level, BoardShape{std::vector<int>(static_cast<std::size_t>(4 + seed % 2), 3)}, rule);
                const auto tubes = solvetest::LoadTubes(level, shape);
                ASSERT_FALSE(tubes.empty()) << seed;
                const HintAnswer answer = HintSearch::Run(tubes, settings);
                const bool solvable = solvetest::ReferenceSolvable(tubes, rule);
                ASSERT_EQ(answer.verdict, solvable ? SolveVerdict::Solved : SolveVerdict::Unsolvable) << seed;
                if (solvable) {
                    EXPECT_EQ(solvetest::ReplayFault(tubes, answer.moves, rule), "") << seed;
                }
                if (answer.source == HintSource::Described) {
                    EXPECT_EQ(answer.moves, SolveSearch(tubes, settings).Run().bestSolve) << seed;
                }
                described += answer.source == HintSource::Described ? 1 : 0;
                unsolvable += answer.verdict == SolveVerdict::Unsolvable ? 1 : 0;
            }
        }
    }
    // Both verdicts occur (these deals are all answered by the depth-first search when solvable;
    // the complete search's hidden-layer pours are checked on their own below).
    EXPECT_GT(described, 0);
    EXPECT_GT(unsolvable, 0);
}

TEST(HintSearch, APourNeverTakesAHiddenLayerOfTheTopColour) {
    // Bottom first: blue, and a hidden red under a red top; red, blue, blue; an empty tube. Seen,
    // the first tube would pour two reds at once; hidden, its first pour moves the one red on top,
    // and the reveal then shows the red below.
    const LevelData level = MakeLevel({{1, 0, 0}, {0, 1, 1}, {}});
    BoardShape shape{{3, 3, 3}};
    shape.hiddenLayers = {2, 0, 0};
    shape.reveal = Orlix::Solve::RevealRule{false, true};
    const auto tubes = solvetest::LoadTubes(level, shape);
    ASSERT_EQ(tubes.size(), 3u);
    SearchSettings settings = HintSettings();
    settings.reveal = shape.reveal;
    for (const auto& moves : {SolveSearch(tubes, settings).Run().bestSolve,
                              CompleteSearch(tubes, shape.reveal).Run(10.0, 0).moves}) {
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(solvetest::ReplayFault(tubes, moves, shape.reveal), "");
        const auto first = std::find_if(moves.begin(), moves.end(), [](const auto& m) { return m.x == 0; });
        ASSERT_NE(first, moves.end());
        EXPECT_EQ(first->countBallMove, 1);
    }
}

TEST(HintSearch, SmallDeadEndIsProvedUnsolvable) {
    // Two colours of four layers in two full tubes and one empty tube of two: whatever is
    // poured, no tube can ever hold four layers of one colour.
    const auto tubes =
        solvetest::LoadTubes(MakeLevel({{0, 1, 0, 1}, {1, 0, 1, 0}, {}}), BoardShape{{4, 4, 2}});
    const HintAnswer answer = HintSearch::Run(tubes, HintSettings());
    EXPECT_EQ(answer.verdict, SolveVerdict::Unsolvable);
    EXPECT_TRUE(answer.moves.empty());
    EXPECT_FALSE(solvetest::ReferenceSolvable(tubes));
}

TEST(HintSearch, SolvedBoardCountsAsSolvedWithNothingToPlay) {
    const auto tubes = solvetest::LoadTubes(MakeLevel({{0, 0, 0, 0}, {}, {1, 1, 1, 1}}));
    const HintAnswer answer = HintSearch::Run(tubes, HintSettings());
    EXPECT_EQ(answer.verdict, SolveVerdict::Solved);
    EXPECT_EQ(answer.source, HintSource::AlreadySolved);
    EXPECT_TRUE(answer.moves.empty());
}

TEST(HintSearch, PermutedTubesMeetOnceInTheCompleteSearch) {
    // The same contents in another tube order reach the same number of distinct states.
    const auto a =
        solvetest::LoadTubes(MakeLevel({{0, 1, 2}, {2, 0, 1}, {1, 2, 0}, {}}), BoardShape{{3, 3, 3, 3}});
    const auto b =
        solvetest::LoadTubes(MakeLevel({{}, {1, 2, 0}, {0, 1, 2}, {2, 0, 1}}), BoardShape{{3, 3, 3, 3}});
    const auto first = CompleteSearch(a).Run(10.0, 0);
    const auto second = CompleteSearch(b).Run(10.0, 0);
    EXPECT_EQ(first.verdict, second.verdict);
    if (first.verdict == SolveVerdict::Unsolvable) {
        EXPECT_EQ(first.states, second.states);
    }
}

TEST(HintSearch, BudgetsEndTheSearchWithoutAVerdict) {
    const auto tubes = solvetest::LoadTubes(solvetest::RandomDeal(7, 12, 2, 4));
    // A clock that jumps a second at every reading: the budget is gone at the first check.
    double now = 0.0;
    CompleteSearch timed(tubes);
    timed.SetClock([&now] { return now += 1.0; });
    const auto late = timed.Run(0.5, 0);
    if (late.verdict != SolveVerdict::Solved) {
        EXPECT_EQ(late.verdict, SolveVerdict::Unknown);
        EXPECT_LE(late.states, static_cast<std::size_t>(CompleteSearch::kClockStride) + 1);
    }

    // A stop request ends it the same way.
    std::atomic<bool> stop{true};
    CompleteSearch stopped(
        solvetest::LoadTubes(MakeLevel({{0, 1, 2}, {2, 0, 1}, {1, 2, 0}, {}}), BoardShape{{3, 3, 3, 3}}));
    stopped.SetStopRequest(&stop);
    const auto answer = stopped.Run(10.0, 0);
    EXPECT_NE(answer.verdict, SolveVerdict::Unsolvable);
}

TEST(HintSearch, MemoryBudgetEndsBothSearchesCleanly) {
    const auto tubes = solvetest::LoadTubes(solvetest::RandomDeal(11, 13, 2, 4));
    constexpr std::size_t kBudget = std::size_t{1} << 20;

    SearchSettings unlimited;
    unlimited.solveMaxTryCount = 2147483647;
    unlimited.solveMaxTimeSeconds = 60.0f;
    unlimited.maxVisitedBytes = kBudget;
    const auto full = SolveSearch(tubes, unlimited).Run();
    ASSERT_TRUE(full.memoryFull);
    // A table of entries of 32 bytes and a tag, at most 7/10 full, within the budget.
    EXPECT_LT(full.visitedStates, kBudget / 33);

    const auto complete = CompleteSearch(tubes).Run(60.0, kBudget);
    if (complete.verdict != SolveVerdict::Solved) {
        EXPECT_TRUE(complete.memoryFull);
        EXPECT_EQ(complete.verdict, SolveVerdict::Unknown);
    }
}

TEST(HintSearch, CompletionSizeFollowsTheLevelTubeSizeWithTheMinorTube) {
    struct Case {
        int levelTubeSize;
        bool isHaveMinorTube;
        int completion;
    };
    for (const Case c :
         {Case{3, true, 3}, Case{5, true, 5}, Case{4, true, 4}, Case{5, false, 5}, Case{0, true, 4}}) {
        const int capacity = c.levelTubeSize > 0 ? c.levelTubeSize : 4;
        BoardShape shape{std::vector<int>(3, capacity), c.isHaveMinorTube, c.levelTubeSize};
        const auto tubes = solvetest::LoadTubes(MakeLevel({{0}, {1}, {}}), shape);
        ASSERT_EQ(tubes.size(), 3u);
        for (const Tube& tube : tubes) {
            EXPECT_EQ(tube.completionSize, c.completion) << c.levelTubeSize;
        }
    }
    // A 3-layer bonus board gets a hint, and a 5-layer one no longer "wins" by pouring back
    // and forth: its solution ends with full one-colour tubes of five.
    for (int size : {3, 5}) {
        std::vector<int> a(static_cast<std::size_t>(size), 0);
        std::vector<int> b(static_cast<std::size_t>(size), 1);
        std::swap(a.back(), b.back());
        const auto tubes =
            solvetest::LoadTubes(MakeLevel({a, b, {}}), BoardShape{std::vector<int>(3, size), true, size});
        const HintAnswer answer = HintSearch::Run(tubes, HintSettings());
        ASSERT_EQ(answer.verdict, SolveVerdict::Solved) << size;
        EXPECT_EQ(solvetest::ReplayFault(tubes, answer.moves), "") << size;
    }
}

TEST(SolveBoardConsistency, RefusesBoardsTheGameCouldNotDeal) {
    struct Case {
        LevelData level;
        bool consistent;
    };
    const Case cases[] = {
        {MakeLevel({{0, 1}, {1, 0}}, 3), true},
        {LevelData{-1, {TubeData{{0}}}}, false},
        {LevelData{1, {TubeData{{0}}, TubeData{{1}}}}, false},
        {LevelData{0, {}}, false},
        {LevelData{2, {TubeData{{}}, TubeData{{}}}}, false},
    };
    for (const Case& c : cases) {
        const auto consistent = Orlix::Solve::SolveBoard::IsConsistent(c.level);
        EXPECT_EQ(consistent.has_value(), c.consistent) << consistent.error();
        EXPECT_EQ(consistent.error().empty(), c.consistent);
    }
}

}  // namespace
