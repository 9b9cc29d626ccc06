// An exact set of fixed-length byte keys in one flat open-addressing table, for the solver's visited states.
//
// Keys are stored whole in an append-only arena and always compared byte for byte, so two
// states are never merged however their hashes collide; the caller supplies the hash (the
// solver keeps one up to date incrementally). Growth is amortised: inserting never allocates
// except when the arena or the table doubles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orlix::Solve {

class PackedStateSet {
public:
    explicit PackedStateSet(std::size_t keyBytes = 0) { Reset(keyBytes); }

    // Empties the set and fixes the key length of every later key.
    void Reset(std::size_t keyBytes);

    // Adds `key` (KeyBytes() bytes); true when it was not yet present.
    bool Insert(const std::uint8_t* key, std::uint64_t hash);
    bool Contains(const std::uint8_t* key, std::uint64_t hash) const;

    std::size_t Size() const { return m_Size; }
    std::size_t KeyBytes() const { return m_KeyBytes; }

private:
    // Slot value: 0 empty, else (high 32 bits of the hash) << 32 | (entry index + 1).
    static std::uint64_t Tag(std::uint64_t hash) { return hash & 0xFFFFFFFF00000000ull; }
    std::size_t Find(const std::uint8_t* key, std::uint64_t hash, bool& found) const;
    void Grow();

    std::size_t m_KeyBytes = 0;
    std::size_t m_Size = 0;
    std::size_t m_Mask = 0;
    std::vector<std::uint8_t> m_Keys;     // entry i at [i * m_KeyBytes, (i + 1) * m_KeyBytes)
    std::vector<std::uint64_t> m_Hashes;  // entry i's hash, for rehashing
    std::vector<std::uint64_t> m_Slots;
};

}  // namespace Orlix::Solve
