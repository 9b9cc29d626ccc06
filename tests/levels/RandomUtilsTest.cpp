/*
 * Covers weighted picks and list samples through injected draws, then the seeded sample that works
 * on a shared generator. Injected draws fix the outcome and expose the requested bounds; the
 * shared generator is checked against a reference instead.
 */
#include "levels/RandomUtils.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/levels/ScriptedDraws.h"

using namespace Orlix;

TEST(RandomUtils, WeightRandomWalksTheRunningTotal) {
    struct Case {
        std::vector<float> weights;
        float draw;
        int index;
    };
    // An entry is chosen when the draw is below its running total. For weights 1, 2 the totals are
    // 1 and 3, so 1.0 already gives index 1, while 3.0 passes both and falls back to 0.
    for (const Case& c :
         {Case{{}, 0.0f, 0}, Case{{1, 2}, 0.0f, 0}, Case{{1, 2}, 1.0f, 1}, Case{{1, 2}, 2.5f, 1},
          Case{{1, 2}, 3.0f, 0}, Case{{0, 2}, 0.0f, 1}, Case{{0.5f, 0.5f, 1}, 0.75f, 1}}) {
        ScriptedDraws draws;
        draws.floats = {c.draw};
        EXPECT_EQ(RandomUtils::WeightRandom(c.weights, draws.Float()), c.index) << "draw " << c.draw;
        // Even an empty list costs one draw, with both bounds at 0.
        ASSERT_EQ(draws.floatCalls.size(), 1u);
        float total = 0;
        for (const float w : c.weights) {
            total += w;
        }
        EXPECT_EQ(draws.floatCalls[0], std::make_pair(0.0f, total));
    }
}

TEST(RandomUtils, SampleUsesTheDrawOverTheWholeList) {
    std::vector<int> list = {10, 20, 30};
    ScriptedDraws draws;
    draws.ints = {2};
    EXPECT_EQ(RandomUtils::Sample(list, draws.Int()), 30);
    EXPECT_EQ(draws.intCalls[0], std::make_pair(0, 3));
    std::vector<int> empty;
    EXPECT_THROW(RandomUtils::Sample(empty, draws.Int()), std::out_of_range);
}

TEST(RandomUtils, SampleWithSeedReseedsTheSharedGenerator) {
    std::vector<int> list = {0, 1, 2, 3, 4, 5, 6};
    const int picked = RandomUtils::SampleWithSeed(list, 314);
    std::vector<int> after = {0, 1, 2, 3, 4};
    // Continues from where the seeded sample left the shared generator, so the reference must make
    // its one draw before shuffling.
    RandomUtils::Shuffle(after);

    SubtractiveRandom reference(314);
    EXPECT_EQ(picked, list[static_cast<std::size_t>(reference.Next(7))]);
    std::vector<int> expected = {0, 1, 2, 3, 4};
    reference.Shuffle(expected);
    EXPECT_EQ(after, expected);
    // The shuffle moved the generator on, yet reseeding brings back the same pick.
    EXPECT_EQ(RandomUtils::SampleWithSeed(list, 314), picked);
    std::vector<int> empty;
    EXPECT_THROW(RandomUtils::SampleWithSeed(empty, 1), std::out_of_range);
}
