// Skipping dead ends keeps the depth-first search's answers: the same solutions in the same order,
// with fewer states visited, over random boards with and without hidden layers, with an extra tube
// of another capacity among the others, and whether the search stops at its first solution or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/Solve/DeadEnds.h"
#include "levels/Solve/SolveSearch.h"
#include "levels/Solve/Tube.h"
#include "tests/levels/Solve/SolveTestBoards.h"

using namespace Orlix;

using Orlix::Solve::BoardShape;
using Orlix::Solve::DeadEnds;
using Orlix::Solve::Move;
using Orlix::Solve::SearchResult;
using Orlix::Solve::SearchSettings;
using Orlix::Solve::SolveSearch;
using Orlix::Solve::Tube;

namespace {

struct Answer {
    SearchResult result;
    std::vector<std::vector<Move>> bests;  // every solution recorded, in order
};

Answer Search(const std::vector<Tube>& tubes, const SearchSettings& settings, bool skip) {
    SolveSearch search(tubes, settings);
    search.SetSkipDeadEnds(skip, 0);
    Answer answer;
    search.SetBestHandler([&](const std::vector<Move>& best, int) { answer.bests.push_back(best); });
    answer.result = search.Run();
    return answer;
}

TEST(DeadEnds, SkippingThemKeepsEverySolutionAndItsOrder) {
    int fewerStates = 0;
    int withoutSolution = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        for (const int variant : {0, 1, 2}) {
            const LevelData level = solvetest::RandomDeal(seed, 3 + static_cast<int>(seed % 3), 2, 4);
            BoardShape shape;
            if (variant == 1) {
                shape = solvetest::HiddenStart(level, {}, {seed % 2 == 0, seed % 3 == 0});
            } else if (variant == 2) {
                // An extra tube of two layers in the middle of the row: its own run of tubes.
                shape.capacities.assign(static_cast<std::size_t>(level.numberTube), 4);
                shape.capacities[static_cast<std::size_t>(level.numberTube - 2)] = 2;
                shape.isHaveMinorTube = true;
            }
            const std::vector<Tube> tubes = solvetest::LoadTubes(level, shape);
            ASSERT_FALSE(tubes.empty());
            for (const bool first : {true, false}) {
                SearchSettings settings;
                settings.isStopOnFirstResult = first;
                settings.solveMaxTimeSeconds = 600.0f;
                settings.reveal = shape.reveal;
                const std::string label = "seed " + std::to_string(seed) + " variant " + std::to_string(variant) +
                                          (first ? " first" : " all");
                const Answer plain = Search(tubes, settings, false);
                const Answer skipping = Search(tubes, settings, true);
                EXPECT_EQ(skipping.bests, plain.bests) << label;
                EXPECT_EQ(skipping.result.bestSolve, plain.result.bestSolve) << label;
                EXPECT_LE(skipping.result.visitedStates, plain.result.visitedStates) << label;
                fewerStates += skipping.result.visitedStates < plain.result.visitedStates ? 1 : 0;
                withoutSolution += plain.result.resultCount == 0 ? 1 : 0;
            }
        }
    }
    // The sweep reaches boards where dead ends are skipped, and boards with no solution at all.
    EXPECT_GT(fewerStates, 0);
    EXPECT_GT(withoutSolution, 0);
}

TEST(DeadEnds, AStartIsADeadEndExactlyWhenTheWholeSearchFindsNoSolution) {
    // Tube values as the search keys them: colour + 1 a layer, the place's top bit marking a hidden
    // layer. The layouts give the classes' keys lanes of 16, 32 and 64 bits.
    struct Layout {
        int placeBits;
        int capacity;
    };
    auto values = [](const std::vector<Tube>& tubes, int placeBits) {
        std::vector<std::uint64_t> out;
        const unsigned mark = 1u << (placeBits - 1);
        for (const Tube& tube : tubes) {
            std::uint64_t v = 0;
            for (int i = 0; i < tube.Count(); ++i) {
                const auto place = static_cast<std::uint64_t>(tube.balls[static_cast<std::size_t>(i)] + 1) |
                                   (i < tube.hidden ? mark : 0u);
                v |= place << (placeBits * i);
            }
            out.push_back(v);
        }
        return out;
    };
    for (const Layout layout : {Layout{4, 4}, Layout{8, 4}, Layout{8, 5}}) {
        int dead = 0;
        int live = 0;
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            for (const bool hidden : {false, true}) {
                const LevelData level = solvetest::RandomDeal(seed, 3 + static_cast<int>(seed % 3),
                                                              1 + static_cast<int>(seed % 2), layout.capacity);
                BoardShape shape;
                shape.capacities.assign(static_cast<std::size_t>(level.numberTube), layout.capacity);
                if (hidden) {
                    shape = solvetest::HiddenStart(level, shape, {seed % 2 == 0, seed % 4 == 1});
                }
                const std::vector<Tube> tubes = solvetest::LoadTubes(level, shape);
                ASSERT_FALSE(tubes.empty());
                SearchSettings settings;
                settings.isStopOnFirstResult = true;
                settings.solveMaxTimeSeconds = 600.0f;
                settings.limitSolveSteps = 100000;  // no path too long to follow
                settings.reveal = shape.reveal;
                const bool found = SolveSearch(tubes, settings).Run().resultCount > 0;
                const unsigned mark = hidden ? 1u << (layout.placeBits - 1) : 0u;
                const std::string label = "seed " + std::to_string(seed) + (hidden ? " hidden" : "") + ", " +
                                          std::to_string(layout.placeBits) + "-bit places, " +
                                          std::to_string(layout.capacity) + " layers";
                DeadEnds deadEnds(tubes, settings, layout.placeBits, mark);
                ASSERT_TRUE(deadEnds.IsUsable());
                EXPECT_EQ(deadEnds.IsDeadEnd(values(tubes, layout.placeBits).data()), !found) << label;
                // Without room for its classes nothing is known: no board is a dead end then.
                DeadEnds cramped(tubes, settings, layout.placeBits, mark);
                cramped.SetMemoryBudget(0);
                EXPECT_FALSE(cramped.IsDeadEnd(values(tubes, layout.placeBits).data())) << label;
                dead += found ? 0 : 1;
                live += found ? 1 : 0;
            }
        }
        EXPECT_GT(dead, 0) << layout.placeBits << "-bit places, " << layout.capacity << " layers";
        EXPECT_GT(live, 0) << layout.placeBits << "-bit places, " << layout.capacity << " layers";
    }
}

}  // namespace
