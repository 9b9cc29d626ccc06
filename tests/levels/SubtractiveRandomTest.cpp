/*
 * Pins down a seeded random generator: its exact sequence, the range of its values and the number
 * of raw draws each call uses up. The draw count matters because one draw more or less shifts
 * every later value for that seed. Most checks therefore compare the generator with a twin built
 * from the same seed.
 */
#include "levels/SubtractiveRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace Orlix;

namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

std::vector<std::int32_t> Draws(SubtractiveRandom& random, int count) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(random.InternalSample());
    }
    return out;
}

// How many raw draws `random` is ahead of a fresh generator with the same seed.
int DrawsConsumed(SubtractiveRandom& random, std::int32_t seed) {
    // Takes one raw value and looks for its position in the twin's sequence. If one draw was used
    // before, the value is the twin's second and the loop returns 1. This advances `random`
    // itself, so it belongs at the end of a check, and it relies on early values not repeating.
    const std::int32_t next = random.InternalSample();
    SubtractiveRandom twin(seed);
    for (int consumed = 0; consumed < 100; ++consumed) {
        if (twin.InternalSample() == next) {
            return consumed;
        }
    }
    // Not among the first 100 values, so the generator is further ahead or on another sequence.
    return -1;
}

}  // namespace

TEST(SubtractiveRandom, SeedZeroMatchesTheReferenceSequence) {
    SubtractiveRandom random(0);
    EXPECT_EQ(Draws(random, 5),
              (std::vector<std::int32_t>{1559595546, 1755192844, 1649316166, 1198642031, 442452829}));
}

TEST(SubtractiveRandom, SeedsThatShareASequence) {
    struct Case {
        std::int32_t a, b;
    };
    // The sign of a seed is ignored. kIntMin has no positive counterpart in 32 bits, so it is
    // paired with kIntMax instead.
    for (const Case c : {Case{42, 42}, Case{7, -7}, Case{123456789, -123456789}, Case{kIntMin, kIntMax}}) {
        SubtractiveRandom first(c.a);
        SubtractiveRandom second(c.b);
        EXPECT_EQ(Draws(first, 200), Draws(second, 200)) << c.a << " vs " << c.b;
    }
    SubtractiveRandom one(1);
    SubtractiveRandom two(2);
    EXPECT_NE(Draws(one, 10), Draws(two, 10));
}

TEST(SubtractiveRandom, DrawsStayInRangeForExtremeSeeds) {
    for (const std::int32_t seed : {0, 1, -1, 161803398, -161803398, kIntMax, kIntMin, 1000000000}) {
        SubtractiveRandom random(seed);
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t r = random.InternalSample();
            ASSERT_GE(r, 0);
            // MBIG itself is outside the range, just as 1.0 is outside the range of Sample().
            ASSERT_LE(r, SubtractiveRandom::MBIG - 1);
            const double s = random.Sample();
            ASSERT_GE(s, 0.0);
            ASSERT_LT(s, 1.0);
        }
    }
}

// With equal bounds the result is already fixed, but a draw is still taken, so later values do not
// depend on whether a range happened to be empty.
TEST(SubtractiveRandom, EmptyRangesStillConsumeADraw) {
    SubtractiveRandom a(99);
    EXPECT_EQ(a.Next(0, 0), 0);
    EXPECT_EQ(DrawsConsumed(a, 99), 1);

    SubtractiveRandom b(99);
    EXPECT_EQ(b.Next(5, 5), 5);
    EXPECT_EQ(DrawsConsumed(b, 99), 1);

    SubtractiveRandom c(99);
    EXPECT_EQ(c.Next(0), 0);
    EXPECT_EQ(DrawsConsumed(c, 99), 1);
}

TEST(SubtractiveRandom, NextStaysInsideItsBounds) {
    SubtractiveRandom random(2024);
    for (int i = 0; i < 5000; ++i) {
        const std::int32_t one = random.Next(7);
        ASSERT_GE(one, 0);
        ASSERT_LT(one, 7);
        const std::int32_t two = random.Next(-3, 4);
        ASSERT_GE(two, -3);
        ASSERT_LT(two, 4);
        // This range is 2147483649 wide, more than a signed 32-bit integer holds, so the width
        // must be computed in a larger type.
        const std::int32_t wide = random.Next(-2, kIntMax);
        ASSERT_GE(wide, -2);
        ASSERT_LT(wide, kIntMax);
    }
}

TEST(SubtractiveRandom, LargeRangeUsesTwoDrawsAndTheSignOfTheSecond) {
    SubtractiveRandom random(31337);
    SubtractiveRandom twin(31337);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 200; ++i) {
        const std::int32_t value = random.Next(kIntMin, kIntMax);
        // The first draw gives the size and the parity of the second gives the sign: even makes it
        // negative. Both must be taken in this order to stay in step with `random`.
        std::int32_t r = twin.InternalSample();
        if (twin.InternalSample() % 2 == 0) {
            r = -r;
        }
        // Shifts the signed value to start at zero and scales it below 1. An r of -2147483646
        // gives 0 and so kIntMin; an r of 2147483646 gives just under 1, the top of the range.
        const double d = (r + 2147483646.0) / 4294967293.0;
        const auto expected =
            static_cast<std::int32_t>(static_cast<std::int64_t>(d * 4294967295.0) + kIntMin);
        ASSERT_EQ(value, expected);
        sawLow = sawLow || value < 0;
        sawHigh = sawHigh || value > 0;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

TEST(SubtractiveRandom, ArgumentErrors) {
    SubtractiveRandom random(5);
    EXPECT_THROW(random.Next(-1), std::out_of_range);
    EXPECT_THROW(random.Next(5, 4), std::out_of_range);
    // In 32 bits kIntMin - kIntMax would wrap round to 1 and look like a valid width, so the
    // bounds themselves have to be compared.
    EXPECT_THROW(random.Next(kIntMax, kIntMin), std::out_of_range);
    // A refused call consumes nothing.
    EXPECT_EQ(DrawsConsumed(random, 5), 0);
}

TEST(SubtractiveRandom, ShuffleConsumesOneDrawLessThanTheLength) {
    for (const int length : {0, 1, 2, 3, 16, 52}) {
        SubtractiveRandom random(77);
        std::vector<int> list(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i) {
            list[static_cast<std::size_t>(i)] = i;
        }
        random.Shuffle(list);
        // The last remaining element needs no draw, so 52 elements use 51 and lists of 0 or 1 use
        // none. All these counts lie within the 100 that DrawsConsumed scans.
        EXPECT_EQ(DrawsConsumed(random, 77), length > 1 ? length - 1 : 0) << "length " << length;
        // Sorting must give back 0 to length - 1, which proves that no element was lost or
        // duplicated.
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < length; ++i) {
            ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i);
        }
    }
}
