/*
 * Compares the list helpers with a separate SubtractiveRandom given the same seed. The unseeded
 * shuffle draws from a generator shared between calls, which the seeded shuffle reseeds and then
 * leaves advanced, so the order of calls decides each result.
 */
#include "levels/ListUtils.h"

#include <gtest/gtest.h>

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

TEST(ListUtils, SeededShuffleLeavesTheSharedGeneratorInItsSequence) {
    // Whatever ran before, the second permutation depends only on the seed.
    std::vector<int> disturb = Iota(5);
    ListUtils::Shuffle(disturb);
    std::vector<int> first = Iota(10);
    std::vector<int> second = Iota(10);
    ListUtils::ShuffleWithSeed(first, 2024);
    ListUtils::Shuffle(second);

    SubtractiveRandom reference(2024);
    std::vector<int> expectedFirst = Iota(10);
    std::vector<int> expectedSecond = Iota(10);
    // The reference shuffles in the same order as the helpers did, because the second permutation
    // starts where the first one stopped drawing.
    reference.Shuffle(expectedFirst);
    reference.Shuffle(expectedSecond);
    EXPECT_EQ(first, expectedFirst);
    EXPECT_EQ(second, expectedSecond);
}

// Shuffling one element still applies seed 55 but draws nothing, so `probe` gets the first
// permutation of a fresh generator.
TEST(ListUtils, OneElementShuffleLeavesTheGeneratorUntouched) {
    std::vector<int> one = {7};
    std::vector<int> probe = Iota(6);
    ListUtils::ShuffleWithSeed(one, 55);
    ListUtils::Shuffle(one);
    ListUtils::Shuffle(probe);
    std::vector<int> expected = Iota(6);
    SubtractiveRandom(55).Shuffle(expected);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(probe, expected);
}

TEST(ListUtils, SampleDrawsWithTheGivenGenerator) {
    std::vector<int> list = Iota(9);
    SubtractiveRandom random(3);
    SubtractiveRandom twin(3);
    // The twin makes the same single draw over 0..8, leaving `random` itself to the helper.
    EXPECT_EQ(ListUtils::Sample(list, random), list[static_cast<std::size_t>(twin.Next(0, 9))]);
    std::vector<int> empty;
    EXPECT_THROW(ListUtils::Sample(empty, random), std::out_of_range);
}
