/*
 * Checks the random source and the noise function through properties that callers rely on, not
 * through fixed outputs. Each Random test calls InitState first, because the generator is shared
 * through static calls and its draws depend on the seed. The noise test only compares calls with
 * each other and with bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/math/PerlinNoise.h"
#include "engine/math/Random.h"

using namespace engine;

namespace {

TEST(RandomTest, IntegerRangeExcludesMaxAndCoversEveryValue) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // Seven values, -3 to 3, lie in the range, and 2000 draws make missing one practically
    // impossible.
    EXPECT_EQ(seen.size(), 7u);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The span of this range does not fit in an int, so a plain max - min would overflow.
    int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    Random::InitState(11);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        float u = Random::value();
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_FLOAT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, SameSeedGivesSameDraws) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) {
        first.push_back(Random::Range(0, 1000));
    }
    Random::InitState(42);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);
    }
}

TEST(PerlinNoiseTest, SmoothRepeatableAndAboutZeroToOne) {
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 50; ++j) {
            float x = i * 0.173f - 10.0f, y = j * 0.291f + 3.0f;
            float v = PerlinNoise(x, y);
            ASSERT_GE(v, -0.05f);
            ASSERT_LE(v, 1.05f);
            ASSERT_EQ(v, PerlinNoise(x, y));
            ASSERT_NEAR(v, PerlinNoise(x + 0.001f, y), 0.01f);  // continuous
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    EXPECT_LT(lo, 0.3f);  // it does vary
    EXPECT_GT(hi, 0.7f);
    // At whole-number coordinates gradient noise is zero, which lands on the middle of the output
    // range.
    EXPECT_FLOAT_EQ(PerlinNoise(3.0f, 5.0f), 0.5f);
}

}  // namespace
