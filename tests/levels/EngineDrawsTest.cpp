// The helpers that draw from the engine's shared source, run on the real source.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/math/Random.h"
#include "levels/MathHelper.h"
#include "levels/RandomHelper.h"
#include "levels/RandomUtils.h"

using namespace Orlix;

// The same 20 numbers must come from the helper and from the engine after the same seed. A single
// extra draw inside the helper would shift the rest of the sequence.
TEST(EngineDraws, SetRandomSeedRestartsTheSharedSource) {
    MathHelper::SetRandomSeed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(RandomHelper::Range(0, 1000));
    }
    engine::Random::InitState(42);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(first[static_cast<std::size_t>(i)], engine::Random::Range(0, 1000));
    }
}

// The weights add up to 4, so the shares are 1/4, 1/4 and 2/4. Over 20000 draws the standard
// deviation of a share is below 0.004, which leaves the 0.02 margin wide, and the fixed seed makes
// the result repeatable.
TEST(EngineDraws, RatioPickFollowsTheWeights) {
    MathHelper::SetRandomSeed(7);
    const std::vector<int> weights = {1, 1, 2};
    std::array<int, 3> counts{};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const int index = MathHelper::GetRandomIndexByRatioList(std::span<const int>(weights), 3);
        // Checked before the index is used on the three-element array.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        ++counts[static_cast<std::size_t>(index)];
    }
    EXPECT_NEAR(counts[0] / double(kDraws), 0.25, 0.02);
    EXPECT_NEAR(counts[1] / double(kDraws), 0.25, 0.02);
    EXPECT_NEAR(counts[2] / double(kDraws), 0.50, 0.02);
}

TEST(EngineDraws, PicksStayInsideTheirRanges) {
    MathHelper::SetRandomSeed(3);
    std::vector<int> list = {4, 5, 6};
    const std::vector<float> weights = {0.2f, 0.8f};
    for (int i = 0; i < 1000; ++i) {
        const int sample = RandomUtils::Sample(list);
        ASSERT_TRUE(sample >= 4 && sample <= 6);
        // Returns the index of a weight, unlike Sample, which returns an element of the list.
        const int weighted = RandomUtils::WeightRandom(weights);
        ASSERT_TRUE(weighted == 0 || weighted == 1);
        const float f = RandomHelper::Range(-1.0f, 1.0f);
        ASSERT_TRUE(f >= -1.0f && f <= 1.0f);
        // The list names the indices to leave out: of 0 to 3, without 0 and 2, only 1 and 3
        // remain.
        const int free = MathHelper::GetRandomIndexByList({0, 2}, 4);
        ASSERT_TRUE(free == 1 || free == 3);
        const auto point = RandomHelper::RandomPointInBounds({0, 0, 0}, {1, 2, 3});
        ASSERT_TRUE(point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 2 && point.z >= 0 &&
                    point.z <= 3);
    }
}
