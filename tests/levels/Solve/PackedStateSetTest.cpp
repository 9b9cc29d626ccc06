#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "levels/Solve/PackedStateSet.h"

using Orlix::Solve::PackedStateSet;

TEST(PackedStateSet, KeysStayDistinctWhenEveryHashCollides) {
    PackedStateSet set(3);
    std::set<std::array<std::uint8_t, 3>> reference;
    std::uint32_t x = 12345;
    for (int i = 0; i < 5000; ++i) {
        x = x * 1103515245u + 12345u;
        const std::array<std::uint8_t, 3> key{static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(x >> 16),
                                              static_cast<std::uint8_t>(i % 3)};
        // Only four hash values (a function of the key) for thousands of keys: every probe
        // meets colliding entries.
        const std::uint64_t hash = (key[0] % 4u) * 0x9E3779B97F4A7C15ull;
        const bool inserted = set.Insert(key.data(), hash);
        EXPECT_EQ(inserted, reference.insert(key).second) << i;
        EXPECT_TRUE(set.Contains(key.data(), hash));
    }
    EXPECT_EQ(set.Size(), reference.size());
}

TEST(PackedStateSet, GrowsPastItsFirstTableAndResetEmpties) {
    PackedStateSet set(8);
    for (std::uint64_t i = 0; i < 100000; ++i) {
        std::uint8_t key[8];
        for (int b = 0; b < 8; ++b) {
            key[b] = static_cast<std::uint8_t>(i >> (8 * b));
        }
        ASSERT_TRUE(set.Insert(key, i * 0xD1B54A32D192ED03ull));
    }
    EXPECT_EQ(set.Size(), 100000u);
    std::uint8_t present[8] = {0x39, 0x30, 0, 0, 0, 0, 0, 0};  // 12345
    EXPECT_TRUE(set.Contains(present, 12345 * 0xD1B54A32D192ED03ull));
    EXPECT_FALSE(set.Insert(present, 12345 * 0xD1B54A32D192ED03ull));
    set.Reset(8);
    EXPECT_EQ(set.Size(), 0u);
    EXPECT_FALSE(set.Contains(present, 12345 * 0xD1B54A32D192ED03ull));
}
