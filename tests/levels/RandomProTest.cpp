/*
 * Exercises a seeded generator object through its ranges, points, shuffles and samples. Where
 * exact values matter, a twin with the same seed makes the same draws in the same order, so an
 * extra or missing draw shows up in the next comparison.
 */
#include "levels/RandomPro.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

using namespace Orlix;

namespace {

std::vector<int> Iota(int n) {
    std::vector<int> list;
    for (int i = 0; i < n; ++i) {
        list.push_back(i);
    }
    return list;
}

}  // namespace

TEST(RandomPro, IntegerRangesAndTheirEnds) {
    Orlix::RandomPro random(11);
    EXPECT_EQ(random.RangeFromTo(3, 3), 3);
    EXPECT_EQ(random.Range(3, 4), 3);
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        const int inclusive = random.RangeFromTo(1, 3);
        ASSERT_GE(inclusive, 1);
        ASSERT_LE(inclusive, 3);
        // The inclusive top has to turn up at least once; 2000 rounds make a chance miss
        // negligible.
        sawTop = sawTop || inclusive == 3;
        const int exclusive = random.Range(1, 3);
        ASSERT_GE(exclusive, 1);
        ASSERT_LT(exclusive, 3);
    }
    EXPECT_TRUE(sawTop);
    // An inclusive top at the largest int has no exclusive bound one above it that still fits in
    // an int.
    EXPECT_THROW(random.RangeFromTo(0, std::numeric_limits<int>::max()), std::out_of_range);
    EXPECT_THROW(random.Range(4, 3), std::out_of_range);
}

TEST(RandomPro, FloatRangeAndCubePointFollowTheGenerator) {
    Orlix::RandomPro random(8);
    SubtractiveRandom twin(8);
    const float value = random.Range(2.0f, 6.0f);
    // The draw is narrowed to float before scaling, and the exact comparison depends on that
    // order.
    EXPECT_EQ(value, 4.0f * static_cast<float>(twin.NextDouble()) + 2.0f);

    const engine::Vector3 point = random.InsideUnitSphere();
    for (const float coordinate : {point.x, point.y, point.z}) {
        // Each coordinate is drawn on its own from -1 up to 1, so a point may lie farther than 1
        // from the origin.
        EXPECT_EQ(coordinate, 2.0f * static_cast<float>(twin.NextDouble()) - 1.0f);
        EXPECT_GE(coordinate, -1.0f);
        EXPECT_LT(coordinate, 1.0f);
    }
}

TEST(RandomPro, SameSeedSameSampleAndShuffle) {
    Orlix::RandomPro a(123);
    Orlix::RandomPro b(123);
    std::vector<int> listA = Iota(20);
    std::vector<int> listB = Iota(20);
    a.Shuffle(listA);
    b.Shuffle(listB);
    EXPECT_EQ(listA, listB);
    EXPECT_NE(listA, Iota(20));
    // Both generators have already shuffled, so equal samples also show that they advanced by the
    // same amount.
    EXPECT_EQ(a.Sample(listA), b.Sample(listB));
    std::vector<int> empty;
    EXPECT_THROW(a.Sample(empty), std::out_of_range);
}
