/*
 * Runs the depth-first pour search on hand-made and seeded boards and checks which pours it tries,
 * when it stops and what it returns. Search() attaches an observer that records each tried pour
 * with its depth and replays it under the pour rules, so a test can judge the whole trace as well
 * as the result. Tests of pour order filter that trace for pours at depth 1. Tests of solutions
 * replay the winning list from a freshly loaded board. The budget and stop tests that need a clock
 * or a stop flag build the search by hand and set it before Run().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "levels/Solve/SolveSearch.h"
#include "tests/levels/Solve/SolveTestBoards.h"

using namespace Orlix;

using Orlix::Solve::BoardShape;
using Orlix::Solve::Move;
using Orlix::Solve::SearchResult;
using Orlix::Solve::SearchSettings;
using Orlix::Solve::SolveSearch;
using solvetest::MakeLevel;

namespace {

// One search and its trace. moves and depths run in parallel: depths[i] is the depth at which
// moves[i] was tried, counted from 1.
struct Traced {
    SearchResult result;
    std::vector<Move> moves;
    std::vector<int> depths;
    std::vector<std::string> faults;  // tried pours the game would not play as computed
    int maxCount[16] = {};            // most layers any tried pour left in each tube
};

Traced Search(const LevelData& level, SearchSettings settings, const BoardShape& shape = {}) {
    const auto tubes = solvetest::LoadTubes(level, shape);
    Traced traced;
    solvetest::RuleReplay replay(tubes);
    SolveSearch search(tubes, settings);
    search.SetMoveObserver([&](const Move& move, int depth) {
        traced.moves.push_back(move);
        traced.depths.push_back(depth);
        // The observer hears of pours but not of backtracking. Follow works that out from the
        // depth: a move at depth 2 after one at depth 4 first undoes three pours, then applies the
        // new one.
        const std::string fault = replay.Follow(move, depth);
        if (!fault.empty()) {
            traced.faults.push_back(fault);
        }
        // Read after the pour, so a tube that was never poured into stays at 0. Tube indices must
        // stay below 16; the largest board traced here has 11 tubes.
        traced.maxCount[move.y] = std::max(traced.maxCount[move.y], replay.Count(move.y));
    });
    traced.result = search.Run();
    return traced;
}

SearchSettings FirstResult() {
    SearchSettings settings;
    settings.isStopOnFirstResult = true;
    return settings;
}

// The pours tried straight from the start board out of tube `from`, in order.
std::vector<Move> TopLevelMovesFrom(const Traced& traced, int from) {
    std::vector<Move> moves;
    for (std::size_t i = 0; i < traced.moves.size(); ++i) {
        // Depth 1 means that no pour came before it, so deeper pours out of the same tube are left
        // out.
        if (traced.depths[i] == 1 && traced.moves[i].x == from) {
            moves.push_back(traced.moves[i]);
        }
    }
    return moves;
}

void ExpectWinsOnTheBoard(const LevelData& level, const BoardShape& shape,
                          const std::vector<Move>& solution) {
    solvetest::RuleReplay replay(solvetest::LoadTubes(level, shape));
    for (const Move& move : solution) {
        // Apply carries out a faulty pour too, so the loop goes on and reports later faults as
        // well.
        EXPECT_EQ(replay.Apply(move), "") << move.x << "->" << move.y << " x" << move.countBallMove;
    }
    EXPECT_TRUE(replay.IsWon());
}

}  // namespace

// A board that is already won yields zero results and an empty list, not a solution of zero moves.
// tryCount still rises because it counts sources examined rather than pours.
TEST(SolveSearch, SolvedBoardGivesNoResult) {
    const Traced traced = Search(MakeLevel({{0, 0, 0, 0}, {1, 1, 1, 1}, {}}), SearchSettings{});
    EXPECT_EQ(traced.result.resultCount, 0);
    EXPECT_TRUE(traced.result.bestSolve.empty());
    EXPECT_TRUE(traced.moves.empty());
    EXPECT_EQ(traced.result.tryCount, 3);  // each source looked at once
}

TEST(SolveSearch, FirstResultStopsEarlyWhileBestKeepsOnlyStrictlyShorter) {
    // Depth first, the 5-move solution through the first empty tube comes before the 4-move one.
    const LevelData level = MakeLevel({{1, 0, 1, 1}, {1, 0, 0, 0}, {}, {}});
    // A 4-move win exists: 1->2 x3 uncovers the 1 in tube 1, then 0->1 x2, 0->2 x1 and 0->1 x1.
    // The first-result search ends before it looks for anything that short.
    const Traced first = Search(level, FirstResult());
    EXPECT_EQ(first.result.resultCount, 1);
    EXPECT_EQ(first.result.bestSolve,
              (std::vector<Move>{{0, 2, 2}, {0, 3, 1}, {0, 2, 1}, {1, 3, 3}, {1, 2, 1}}));

    const Traced best = Search(level, SearchSettings{});
    ASSERT_EQ(best.result.bestSolve.size(), 4u);
    // The first record has 5 moves and the best has 4, so at least two were recorded; with the
    // upper bound below, the count must be exactly 2.
    EXPECT_GE(best.result.resultCount, 2);
    ExpectWinsOnTheBoard(level, {}, best.result.bestSolve);
    // Every recorded best is strictly shorter than the one before: never more records than lengths.
    EXPECT_LE(best.result.resultCount, 5 - 4 + 1);
}

TEST(SolveSearch, PhaseOneTargetsComeInOrderAndSkipPhaseTwo) {
    // Source 0 has 1 on top; tubes 2 and 3 hold only 1s, tube 1 is empty.
    const Traced traced = Search(MakeLevel({{2, 1}, {}, {1}, {1, 1}, {2, 2, 2}}), SearchSettings{});
    // The empty tube 1 would accept the layer as well, but it is not tried once tubes holding
    // nothing but the source's colour are available.
    EXPECT_EQ(TopLevelMovesFrom(traced, 0), (std::vector<Move>{{0, 2, 1}, {0, 3, 1}}));
}

// In these boards no other tube holds just the top colour of source 0, so the search falls back to
// mixed tubes with a matching top and to empty tubes. Each row lists the exact pours in order, so
// a missing, extra or reordered one fails.
TEST(SolveSearch, PhaseTwoEmptyTubesAndMatchingTops) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> tubes;
        // Limits when a one-colour source may pour. With two layers in the source, level 3 lets it
        // go onto a matching top, while level 2 keeps it where it is.
        int smartLevel;
        std::vector<Move> expected;
    };
    // Rows are bottom first, so {1, 0} has 0 on top. In the third row tube 3 is empty too but is
    // not expected, because colour 1 uses the first empty tube and no other.
    const Case cases[] = {
        {"colour 0 reaches every empty tube", {{1, 0}, {}, {}, {1, 1, 1}}, 1, {{0, 1, 1}, {0, 2, 1}}},
        {"another colour only the first empty tube", {{0, 1}, {}, {}, {0, 0, 0}}, 1, {{0, 1, 1}}},
        {"matching mixed top and the first empty tube", {{2, 1}, {}, {2, 1}, {}}, 1, {{0, 1, 1}, {0, 2, 1}}},
        {"uniform source below the smart level pours onto tops", {{1, 1}, {2, 1}, {}}, 3, {{0, 1, 2}}},
        {"uniform source at the smart level stays", {{1, 1}, {2, 1}, {}}, 2, {}},
    };
    for (const Case& c : cases) {
        SearchSettings settings;
        settings.smartLevel = c.smartLevel;
        const Traced traced = Search(MakeLevel(c.tubes), settings);
        EXPECT_EQ(TopLevelMovesFrom(traced, 0), c.expected) << c.what;
    }
}

TEST(SolveSearch, UniformTubesOfThreeAndFourAreNeverSources) {
    const Traced traced =
        Search(MakeLevel({{2, 2, 2}, {3, 3, 3, 3}, {4, 4}, {4}, {2, 1}, {}}), SearchSettings{});
    // Without any pours the loop below would pass without checking a thing.
    ASSERT_FALSE(traced.moves.empty());
    // Shows that the ban starts at three layers: tube 2 holds two 4s and must still be poured
    // somewhere in the trace.
    bool twoBallTubePoured = false;
    for (const Move& move : traced.moves) {
        EXPECT_NE(move.x, 0);
        EXPECT_NE(move.x, 1);
        twoBallTubePoured = twoBallTubePoured || move.x == 2;
    }
    EXPECT_TRUE(twoBallTubePoured);
}

TEST(SolveSearch, BonusBoardsOfThreeAndFiveLayersAreSolvedAndWon) {
    // Two layer counts times four seeds make eight boards. At least six must be solved, which
    // leaves room for deals where the search finds no win.
    int solved = 0;
    for (const int layers : {3, 5}) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            const LevelData level = solvetest::RandomDeal(seed, 4, 2, layers);
            // Four colours plus two empty tubes make six, so the shape needs six capacities, all
            // equal to the layer count of the deal.
            const BoardShape shape{std::vector<int>(6, layers), false};
            SearchSettings settings = FirstResult();
            const Traced traced = Search(level, settings, shape);
            // The streamed front() is evaluated only when the expectation fails, so it does not
            // run on an empty list.
            EXPECT_TRUE(traced.faults.empty()) << traced.faults.front();
            if (traced.result.resultCount > 0) {
                ++solved;
                ExpectWinsOnTheBoard(level, shape, traced.result.bestSolve);
            }
        }
    }
    EXPECT_GE(solved, 6);
}

TEST(SolveSearch, MinorTubeOfTwoNeverTakesMoreThanTwoLayers) {
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        const LevelData level = solvetest::RandomDeal(seed, 4, 2, 4);
        const BoardShape shape{{4, 4, 4, 4, 4, 2}, true};
        const Traced traced = Search(level, SearchSettings{}, shape);
        EXPECT_TRUE(traced.faults.empty()) << traced.faults.front();
        // Equality checks both sides: 0 would mean the small tube was never tried, and 3 or more
        // would mean it was overfilled.
        EXPECT_EQ(traced.maxCount[5], 2) << "the minor tube should be tried, up to its capacity";
        if (traced.result.resultCount > 0) {
            ExpectWinsOnTheBoard(level, shape, traced.result.bestSolve);
        }
    }
}

TEST(SolveSearch, BudgetsAndDepthLimitEndTheSearch) {
    const LevelData hard = solvetest::RandomDeal(5, 9, 2, 4);

    SearchSettings tries;
    tries.solveMaxTryCount = 50;
    // The count ends one above the limit: the try that goes past 50 is itself counted before the
    // search gives up.
    EXPECT_EQ(Search(hard, tries).result.tryCount, 51);

    SearchSettings shallow;
    shallow.limitSolveSteps = 3;
    const Traced traced = Search(hard, shallow);
    // Exactly 3 shows that the limit is both reached and respected. The trace must not be empty
    // here, since the iterator is dereferenced.
    EXPECT_EQ(*std::max_element(traced.depths.begin(), traced.depths.end()), 3);

    // The clock jumps past the budget after the start: the search notices within one stride.
    SearchSettings timed;
    timed.solveMaxTimeSeconds = 3.0f;
    const auto tubes = solvetest::LoadTubes(hard);
    SolveSearch search(tubes, timed);
    int reads = 0;
    // The first read is the start time and later reads are 4 seconds on, over the 3 second budget.
    // The search does not read the clock on every try, hence the bound of one stride.
    search.SetClock([&] { return reads++ == 0 ? 100.0 : 104.0; });
    const SearchResult result = search.Run();
    EXPECT_LE(result.tryCount, SolveSearch::kClockStride);
    EXPECT_GT(result.tryCount, 0);
}

TEST(SolveSearch, StopRequestUnwindsWithoutGoingDeeper) {
    const LevelData hard = solvetest::RandomDeal(6, 11, 2, 4);
    const auto tubes = solvetest::LoadTubes(hard);
    std::atomic<bool> stop{true};

    // With the flag already set, the search must end before it counts a single try.
    SolveSearch stoppedAtOnce(tubes, SearchSettings{});
    stoppedAtOnce.SetStopRequest(&stop);
    EXPECT_EQ(stoppedAtOnce.Run().tryCount, 0);

    stop = false;
    SolveSearch search(tubes, SearchSettings{});
    search.SetStopRequest(&stop);
    int moves = 0;
    int depthAtStop = 0;
    int deepestAfterStop = 0;
    search.SetMoveObserver([&](const Move&, int depth) {
        // The flag is raised from inside Run(), at the 200th pour, so the test knows the exact
        // depth at which the stop came.
        if (++moves == 200) {
            stop = true;
            depthAtStop = depth;
        } else if (moves > 200) {
            deepestAfterStop = std::max(deepestAfterStop, depth);
        }
    });
    const SearchResult result = search.Run();
    EXPECT_LE(deepestAfterStop, depthAtStop);
    // Unwinding only finishes the pours already chosen at each depth on the path.
    EXPECT_LE(moves - 200, depthAtStop * 2 * static_cast<int>(tubes.size()));
    EXPECT_LT(result.tryCount, 20000);
}
