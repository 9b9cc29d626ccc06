/*
 * Checks seeded integers against a fresh generator, and random points against scripted floats. The
 * scripted values make the order of the axes visible, since each axis takes the next value and
 * records its own bounds.
 */
#include "levels/RandomHelper.h"

#include <gtest/gtest.h>

#include "tests/levels/ScriptedDraws.h"

using namespace Orlix;

TEST(RandomHelper, RangeWithSeedIsAPureFunction) {
    // A repeated call must give the same value, so no state may carry over from one call to the
    // next; each result is the first draw of a newly seeded generator.
    for (const int seed : {0, 5, -5, 123456}) {
        SubtractiveRandom reference(seed);
        const int value = RandomHelper::RangeWithSeed(seed, -10, 10);
        EXPECT_EQ(value, reference.Next(-10, 10));
        EXPECT_EQ(RandomHelper::RangeWithSeed(seed, -10, 10), value);
    }
    EXPECT_THROW(RandomHelper::RangeWithSeed(1, 3, 2), std::out_of_range);
}

TEST(RandomHelper, PointInBoundsDrawsXThenYThenZ) {
    ScriptedDraws draws;
    draws.floats = {1.5f, -2.0f, 7.0f};
    const auto point = RandomHelper::RandomPointInBounds({1, -3, 5}, {2, -1, 9}, draws.Float());
    EXPECT_EQ(point, (RandomHelper::Point{1.5f, -2.0f, 7.0f}));
    ASSERT_EQ(draws.floatCalls.size(), 3u);
    EXPECT_EQ(draws.floatCalls[0], std::make_pair(1.0f, 2.0f));
    EXPECT_EQ(draws.floatCalls[1], std::make_pair(-3.0f, -1.0f));
    EXPECT_EQ(draws.floatCalls[2], std::make_pair(5.0f, 9.0f));
}

// The size 2, 4, 6 is halved into offsets of ±1, ±2, ±3 around the centre. The draws 0.5, -1, 0
// give the local point 10.5, 19, 30, which the callback then doubles; different extents per axis
// would expose swapped axes.
TEST(RandomHelper, PointInsideColliderIsOffsetFromTheCentreThenTransformed) {
    ScriptedDraws draws;
    draws.floats = {0.5f, -1.0f, 0.0f};
    RandomHelper::Point seenLocal{};
    const auto world = RandomHelper::GetRandomPointInsideCollider(
        {10, 20, 30}, {2, 4, 6},
        [&seenLocal](const RandomHelper::Point& local) {
            seenLocal = local;
            return local * 2.0f;
        },
        draws.Float());
    EXPECT_EQ(seenLocal, (RandomHelper::Point{10.5f, 19.0f, 30.0f}));
    EXPECT_EQ(world, (RandomHelper::Point{21.0f, 38.0f, 60.0f}));
    ASSERT_EQ(draws.floatCalls.size(), 3u);
    EXPECT_EQ(draws.floatCalls[0], std::make_pair(-1.0f, 1.0f));
    EXPECT_EQ(draws.floatCalls[1], std::make_pair(-2.0f, 2.0f));
    EXPECT_EQ(draws.floatCalls[2], std::make_pair(-3.0f, 3.0f));
}
