/*
 * Drives the weighted and the exclusion-based index picks with scripted draws, so that each
 * expected index follows from known numbers. The recorded calls also show which bounds were
 * requested and whether a draw happened at all.
 */
#include "levels/MathHelper.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/levels/ScriptedDraws.h"

using namespace Orlix;

TEST(MathHelper, RatioPickWalksPositiveWeights) {
    struct Case {
        std::vector<float> ratio;
        float draw;
        int index;
    };
    // For weights 1, 1, 2 the running totals are 1, 2, 4, and a draw equal to a total still
    // belongs to that entry: 1.0 gives index 0, 1.5 gives index 1. Entries of zero or less are
    // passed over, even at draw 0.
    for (const Case& c : {Case{{1, 1, 2}, 0.0f, 0}, Case{{1, 1, 2}, 1.0f, 0}, Case{{1, 1, 2}, 1.5f, 1},
                          Case{{1, 1, 2}, 4.0f, 2}, Case{{-1, 0, 3}, 2.0f, 2}, Case{{0, 3, 1}, 0.0f, 1}}) {
        ScriptedDraws draws;
        draws.floats = {c.draw};
        EXPECT_EQ(MathHelper::GetRandomIndexByRatioList(c.ratio, 3, draws.Float(), draws.Int()), c.index)
            << "draw " << c.draw;
        EXPECT_TRUE(draws.intCalls.empty());
        float total = 0;
        for (const float r : c.ratio) {
            total += r;
        }
        // Negative weights count towards the upper bound: -1, 0, 3 asks for a draw up to 2, not 3.
        EXPECT_EQ(draws.floatCalls.at(0).second, total);
    }
    const std::vector<int> ints = {1, 1, 2};
    ScriptedDraws draws;
    draws.floats = {1.5f};
    EXPECT_EQ(
        MathHelper::GetRandomIndexByRatioList(std::span<const int>(ints), 3, draws.Float(), draws.Int()), 1);
}

TEST(MathHelper, RatioPickFallsBackToAUniformIndex) {
    struct Case {
        std::vector<float> ratio;
        float draw;
        bool floatDrawn;
    };
    // Three ways to find no entry: no weights, so no float is drawn; no positive weight; and a
    // draw of 10 beyond the total of 2.
    for (const Case& c : {Case{{}, 0.0f, false}, Case{{0, -2, 0}, 0.0f, true}, Case{{1, 1}, 10.0f, true}}) {
        ScriptedDraws draws;
        draws.floats = {c.draw};
        draws.ints = {4};
        EXPECT_EQ(MathHelper::GetRandomIndexByRatioList(c.ratio, 6, draws.Float(), draws.Int()), 4);
        EXPECT_EQ(draws.floatCalls.size(), c.floatDrawn ? 1u : 0u);
        ASSERT_EQ(draws.intCalls.size(), 1u);
        EXPECT_EQ(draws.intCalls[0], std::make_pair(0, 6));
    }
    ScriptedDraws none;
    // With no indices to choose from, the result is 0 and no draw is made.
    EXPECT_EQ(MathHelper::GetRandomIndexByRatioList(std::vector<float>{}, 0, none.Float(), none.Int()), 0);
    EXPECT_TRUE(none.intCalls.empty());
}

TEST(MathHelper, IndexPickSkipsUsedIndices) {
    ScriptedDraws draws;
    draws.ints = {1, 0};
    // Indices 1 and 3 are free, so the draw covers two positions and position 1 means index 3.
    EXPECT_EQ(MathHelper::GetRandomIndexByList({0, 2}, 4, draws.Int()), 3);
    EXPECT_EQ(draws.intCalls[0], std::make_pair(0, 2));
    // The excluded 9 lies outside 0..2 and does not shrink the choice: 0 and 2 remain.
    EXPECT_EQ(MathHelper::GetRandomIndexByList({1, 9}, 3, draws.Int()), 0);
    EXPECT_EQ(draws.intCalls[1], std::make_pair(0, 2));

    ScriptedDraws full;
    EXPECT_EQ(MathHelper::GetRandomIndexByList({0, 1, 2}, 3, full.Int()), -1);
    EXPECT_EQ(MathHelper::GetRandomIndexByList({}, 0, full.Int()), -1);
    EXPECT_TRUE(full.intCalls.empty());
}
