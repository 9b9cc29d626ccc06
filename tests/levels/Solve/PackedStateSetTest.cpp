/*
 * Tests a set of fixed-length byte keys, whose length is given at construction and again on reset.
 * Insert reports whether the key was new, so the tests use its result to detect both lost keys and
 * keys wrongly merged.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "levels/Solve/PackedStateSet.h"

using Orlix::Solve::PackedStateSet;

TEST(PackedStateSet, AgreesWithAnOrderedSetOnRepeatedAndNearKeys) {
    // 3-byte keys drawn from a small range: many repeats, many keys one bit apart.
    PackedStateSet set(3);
    std::set<std::array<std::uint8_t, 3>> reference;
    std::uint32_t x = 12345;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned arithmetic wraps, so the sequence is the same on every run. At most 64 * 64 * 3
        // = 12288 different keys exist, which forces repeats among 20000 inserts.
        x = x * 1103515245u + 12345u;
        const std::array<std::uint8_t, 3> key{static_cast<std::uint8_t>((x >> 8) & 0x3F),
                                              static_cast<std::uint8_t>((x >> 16) & 0x3F),
                                              static_cast<std::uint8_t>(i % 3)};
        EXPECT_EQ(set.Insert(key.data()), reference.insert(key).second) << i;
        EXPECT_TRUE(set.Contains(key.data()));
    }
    EXPECT_EQ(set.Size(), reference.size());
}

TEST(PackedStateSet, LongKeysDifferingOnlyInTheirLastByteStayApart) {
    // 30-byte keys, like a board of 15 tubes of 4 places: only the final byte differs.
    PackedStateSet set(30);
    std::array<std::uint8_t, 30> key{};
    key.fill(0x5A);
    for (int last = 0; last < 256; ++last) {
        key[29] = static_cast<std::uint8_t>(last);
        ASSERT_TRUE(set.Insert(key.data()));
    }
    // A second pass over the same 256 keys must find each one already stored.
    for (int last = 0; last < 256; ++last) {
        key[29] = static_cast<std::uint8_t>(last);
        EXPECT_FALSE(set.Insert(key.data()));
    }
    EXPECT_EQ(set.Size(), 256u);
}

TEST(PackedStateSet, GrowsPastItsFirstTableAndResetEmpties) {
    PackedStateSet set(8);
    for (std::uint64_t i = 0; i < 100000; ++i) {
        std::uint8_t key[8];
        for (int b = 0; b < 8; ++b) {
            // Writes the number lowest byte first, so 12345, which is 0x3039, starts with 0x39,
            // 0x30.
            key[b] = static_cast<std::uint8_t>(i >> (8 * b));
        }
        ASSERT_TRUE(set.Insert(key));
    }
    EXPECT_EQ(set.Size(), 100000u);
    std::uint8_t present[8] = {0x39, 0x30, 0, 0, 0, 0, 0, 0};  // 12345
    EXPECT_TRUE(set.Contains(present));
    EXPECT_FALSE(set.Insert(present));
    // Only the highest byte is set, giving a number far above the 100000 inserted.
    std::uint8_t absent[8] = {0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_FALSE(set.Contains(absent));
    set.Reset(8);
    EXPECT_EQ(set.Size(), 0u);
    EXPECT_FALSE(set.Contains(present));
}
