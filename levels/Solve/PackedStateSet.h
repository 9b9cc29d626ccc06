// An exact set of fixed-length byte keys in one flat open-addressing table, for the solver's visited states.
//
// Keys live whole in an append-only arena, padded to 64-bit words; the table holds for each
// entry 32 bits of its hash and its arena index in one 64-bit slot, so the table stays small
// enough for the cache and a probe reads a key only when those hash bits agree. Keys are
// always compared in full: two states are never merged, whatever their hashes. The arena and
// the table grow by doubling (amortised); an insert allocates nothing otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace Orlix::Solve {

class PackedStateSet {
public:
    explicit PackedStateSet(std::size_t keyBytes = 0) { Reset(keyBytes); }

    // Empties the set and fixes the key length of every later key.
    void Reset(std::size_t keyBytes);

    // Sizes the table and the arena for `entries` keys, so that reaching that many never
    // rehashes or copies keys. The table is zeroed lazily by the system and the arena is only
    // reserved, so memory that a small search never reaches is never touched.
    void Reserve(std::size_t entries);

    // Adds `key` (KeyBytes() bytes); true when it was not yet present.
    bool Insert(const std::uint8_t* key) {
        Load(key);
        return InsertPrepared(m_Probe.data());
    }

    bool Contains(const std::uint8_t* key) {
        Load(key);
        std::size_t slot = 0;
        return Find(m_Probe.data(), Hash(m_Probe.data(), m_Stride), slot);
    }

    // A prepared key is laid out as the table stores it: Stride() words holding the key bytes,
    // then the taken mark (byte KeyBytes() set to 1), then zero padding. Callers that change
    // one key in place keep it prepared and skip the copy.
    std::size_t Stride() const { return m_Stride; }
    void Prepare(std::uint64_t* words) const {
        auto* bytes = reinterpret_cast<std::uint8_t*>(words);
        std::memset(bytes + m_KeyBytes, 0, m_Stride * sizeof(std::uint64_t) - m_KeyBytes);
        bytes[m_KeyBytes] = 1;
    }

    bool InsertPrepared(const std::uint64_t* words) {
        const std::uint64_t hash = Hash(words, m_Stride);
        std::size_t slot = 0;
        if (Find(words, hash, slot)) {
            return false;
        }
        if ((m_Size + 1) * 10 > m_Slots * 7) {
            Grow();
            Find(words, hash, slot);
        }
        m_Keys.insert(m_Keys.end(), words, words + m_Stride);
        ++m_Size;
        m_Table[slot] = (hash & kTagMask) | static_cast<std::uint64_t>(m_Size);
        return true;
    }

    std::size_t Size() const { return m_Size; }
    std::size_t KeyBytes() const { return m_KeyBytes; }

    // Hash of a prepared key; its low bits pick the first slot, its high 32 bits are kept in the slot.
    static std::uint64_t Hash(const std::uint64_t* words, std::size_t count) {
        std::uint64_t h = 0x243F6A8885A308D3ull;
        for (std::size_t i = 0; i < count; ++i) {
            h = (h ^ words[i]) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        h *= 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 32);
    }

private:
    // Copies the key into the probe buffer, prepared.
    void Load(const std::uint8_t* key) {
        std::memcpy(m_Probe.data(), key, m_KeyBytes);
        Prepare(m_Probe.data());
    }

    static constexpr std::uint64_t kTagMask = 0xFFFFFFFF00000000ull;

    // Finds a prepared key: true and its slot, or false and the free slot where it belongs.
    bool Find(const std::uint64_t* words, std::uint64_t hash, std::size_t& slot) const {
        const std::uint64_t tag = hash & kTagMask;
        std::size_t i = static_cast<std::size_t>(hash) & (m_Slots - 1);
        for (;;) {
            const std::uint64_t entry = m_Table[i];
            if (entry == 0) {
                slot = i;
                return false;
            }
            if ((entry & kTagMask) == tag) {
                const std::uint64_t* key =
                    &m_Keys[(static_cast<std::size_t>(entry & ~kTagMask) - 1) * m_Stride];
                bool same = true;
                for (std::size_t w = 0; w < m_Stride && same; ++w) {
                    same = key[w] == words[w];
                }
                if (same) {
                    slot = i;
                    return true;
                }
            }
            i = (i + 1) & (m_Slots - 1);
        }
    }

    void Grow();

    std::size_t m_KeyBytes = 0;
    std::size_t m_Stride = 1;  // words per prepared key
    std::size_t m_Slots = 0;   // a power of two
    std::size_t m_Size = 0;
    struct FreeTable {
        void operator()(std::uint64_t* table) const { std::free(table); }
    };
    // m_Slots words from calloc: 0 empty, else hash tag | (entry index + 1).
    static std::unique_ptr<std::uint64_t[], FreeTable> NewTable(std::size_t slots);
    void Rehash(std::size_t slots);

    std::vector<std::uint64_t> m_Keys;  // entry i at [i * m_Stride, (i + 1) * m_Stride)
    std::unique_ptr<std::uint64_t[], FreeTable> m_Table;
    std::vector<std::uint64_t> m_Probe;
};

}  // namespace Orlix::Solve
