#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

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

TEST(PackedStateSet, KeysDifferingOnlyInTheirLastByteStayApart) {
    // 30 bytes: a board of 15 tubes of 4 places; 16 and 32 bytes fill their entries exactly, and
    // the all-zero key is one of them (only the tag tells a taken entry from a free one).
    const struct {
        std::size_t keyBytes;
        std::size_t entryBytes;
        std::uint8_t fill;
    } cases[] = {{30, 32, 0x5A}, {32, 32, 0x00}, {32, 32, 0xFF}, {16, 16, 0x00}, {17, 32, 0x00}};
    for (const auto& c : cases) {
        PackedStateSet set(c.keyBytes);
        EXPECT_EQ(set.Stride() * sizeof(std::uint64_t), c.entryBytes) << c.keyBytes;
        std::vector<std::uint8_t> key(c.keyBytes, c.fill);
        for (int last = 0; last < 256; ++last) {
            key.back() = static_cast<std::uint8_t>(last);
            ASSERT_TRUE(set.Insert(key.data())) << c.keyBytes << " " << last;
        }
        for (int last = 0; last < 256; ++last) {
            key.back() = static_cast<std::uint8_t>(last);
            EXPECT_FALSE(set.Insert(key.data())) << c.keyBytes << " " << last;
        }
        key.front() ^= 1;
        EXPECT_FALSE(set.Contains(key.data())) << c.keyBytes;
        EXPECT_EQ(set.Size(), 256u);
    }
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

TEST(PackedStateSet, DoublingInPlaceKeepsARunThatWrapsRoundTheEnd) {
    // 8-byte keys take 16-byte entries, so a table of 2^17 entries is large enough to be mapped and
    // doubles in place. Keys whose first probe is one of its last 64 entries form a run that wraps
    // round to its first entries; after doubling, about half of them start near the end of the new
    // half and wrap round again onto the first entries, which an in-place doubling that took the
    // entries from the first slot on would still have to move.
    constexpr std::size_t kSlots = std::size_t{1} << 17;
    PackedStateSet set(8);
    ASSERT_EQ(set.Stride(), 2u);
    const auto keyOf = [](std::uint64_t value) {
        std::array<std::uint8_t, 8> key{};
        std::memcpy(key.data(), &value, sizeof(value));
        return key;
    };
    const auto firstProbe = [&](std::uint64_t value, std::size_t slots) {
        std::uint64_t words[2] = {};
        std::memcpy(words, keyOf(value).data(), 8);
        set.Prepare(words);
        return static_cast<std::size_t>(PackedStateSet::Hash(words, 2)) & (slots - 1);
    };
    std::vector<std::uint64_t> wrapping;
    int intoNewHalf = 0;
    for (std::uint64_t n = 0; wrapping.size() < 300; ++n) {
        const std::uint64_t value = (std::uint64_t{1} << 63) | n;
        if (firstProbe(value, kSlots) >= kSlots - 64) {
            wrapping.push_back(value);
            intoNewHalf += firstProbe(value, kSlots * 2) >= kSlots ? 1 : 0;
        }
    }
    ASSERT_GT(intoNewHalf, 100);  // both halves get a share of the run
    ASSERT_LT(intoNewHalf, 200);
    std::vector<std::uint64_t> all = wrapping;
    for (std::uint64_t n = 1; all.size() < 200000; ++n) {  // past two doublings in place
        all.push_back(n * 0x9E3779B97F4A7C15ull >> 8);
    }
    for (const std::uint64_t value : all) {
        ASSERT_TRUE(set.Insert(keyOf(value).data())) << value;
    }
    EXPECT_EQ(set.MemoryBytes(), kSlots * 4 * 17);
    EXPECT_EQ(set.Size(), all.size());
    for (const std::uint64_t value : all) {
        ASSERT_TRUE(set.Contains(keyOf(value).data())) << value;
        ASSERT_FALSE(set.Insert(keyOf(value).data())) << value;
    }
    for (std::uint64_t n = 300; n < 2300; ++n) {  // never inserted
        EXPECT_FALSE(set.Contains(keyOf((std::uint64_t{1} << 62) | n).data()));
    }
}
