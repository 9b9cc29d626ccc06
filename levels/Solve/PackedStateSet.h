// An exact set of fixed-length byte keys in one flat open-addressing table, for the solver's visited states.
//
// Every key is stored whole inside its table entry: an entry is a power of two of bytes (16,
// 32, 64, ...) holding the key and zero padding, and the table is aligned so that no entry
// straddles a cache line. Beside the entries runs one tag byte per entry: 0 for a free entry,
// else 8 bits of the key's hash, so the tag alone tells a taken entry (a 32-byte key fills a
// 32-byte entry). A probe scans the tags (a small
// array that mostly stays in cache) and reads an entry only where the tag agrees, so a new key
// is usually found new without reading the large table at all, and its entry is only written.
// Entries are compared in full, never by hash or tag alone: two states are never merged,
// whatever their hashes. Linear probing keeps collisions in neighbouring entries. The table
// grows by doubling (amortised); an insert allocates nothing otherwise, and a fresh table is
// zeroed lazily by the system. A large table (a mapping of its own) doubles in place: the mapping
// is extended, the tags move behind the doubled entries and every entry is placed again within
// the one block, so growing holds the new table only, never the old one beside it (a small table
// is copied into a new one). A memory budget caps the table: once doubling would pass it, the
// set is full and refuses new keys (see IsFull), so no search can exhaust the machine's memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace Orlix::Solve {

// Zeroed memory for a table, aligned to at least a cache line; moves, never copies.
class TableMemory {
public:
    TableMemory() = default;
    explicit TableMemory(std::size_t bytes);
    TableMemory(TableMemory&& other) noexcept { Swap(other); }
    TableMemory& operator=(TableMemory&& other) noexcept {
        TableMemory gone(std::move(*this));
        Swap(other);
        return *this;
    }
    TableMemory(const TableMemory&) = delete;
    TableMemory& operator=(const TableMemory&) = delete;
    ~TableMemory();

    std::uint64_t* Table() const { return m_Table; }
    // Whether the block is a mapping of its own, which Grow() can extend in place.
    bool IsMapped() const { return m_MappedBytes != 0; }
    // Extends a mapped block to `bytes`, keeping its contents (the mapping may move; Table()
    // follows it); the part added reads as zero. False, and nothing changed, for a block that is
    // not mapped.
    bool Grow(std::size_t bytes);

private:
    void Swap(TableMemory& other) noexcept {
        std::swap(m_Base, other.m_Base);
        std::swap(m_MappedBytes, other.m_MappedBytes);
        std::swap(m_Table, other.m_Table);
    }

    void* m_Base = nullptr;
    std::size_t m_MappedBytes = 0;  // non-zero for a direct mapping
    std::uint64_t* m_Table = nullptr;
};

class PackedStateSet {
public:
    explicit PackedStateSet(std::size_t keyBytes = 0) { Reset(keyBytes); }

    // Empties the set and fixes the key length of every later key.
    void Reset(std::size_t keyBytes);

    // Sizes the table for `entries` keys, so that reaching that many never rehashes. Memory a
    // small search never reaches is never touched. Never sizes past the memory budget.
    void Reserve(std::size_t entries);

    // Most bytes the table may hold at once, counting the old and the new table while a small
    // table is copied into a larger one; 0 means no limit. Kept across Reset().
    void SetMemoryBudget(std::size_t bytes) { m_Budget = bytes; }
    // A key was refused because the table could not grow within the budget; cleared by Reset().
    bool IsFull() const { return m_Full; }
    // Bytes of the current table (entries and tags).
    std::size_t MemoryBytes() const { return (m_Mask + 1) * (m_Stride * sizeof(std::uint64_t) + 1); }

    // Adds `key` (KeyBytes() bytes); true when it was not yet present.
    bool Insert(const std::uint8_t* key) {
        Load(key);
        return InsertPrepared(m_Probe.data(), Hash(m_Probe.data(), m_Stride));
    }

    bool Contains(const std::uint8_t* key) {
        Load(key);
        std::size_t slot = 0;
        return Find(m_Probe.data(), Hash(m_Probe.data(), m_Stride), slot);
    }

    // A prepared key is laid out as the table stores it: Stride() words holding the key bytes,
    // then zero padding. Callers that change one key in place keep it prepared and skip the copy.
    std::size_t Stride() const { return m_Stride; }
    void Prepare(std::uint64_t* words) const {
        auto* bytes = reinterpret_cast<std::uint8_t*>(words);
        std::memset(bytes + m_KeyBytes, 0, m_Stride * sizeof(std::uint64_t) - m_KeyBytes);
    }

    // Adds a prepared key whose Hash() is `hash`; true when it was not yet present. False also
    // when the key is new but the set is full (IsFull() then tells the two apart).
    bool InsertPrepared(const std::uint64_t* words, std::uint64_t hash) {
        std::size_t slot = 0;
        if (Find(words, hash, slot)) {
            return false;
        }
        if (m_Size + 1 > m_GrowAt) {
            if (!FitsBudget((m_Mask + 1) * 2, !m_Block.IsMapped())) {
                m_Full = true;
                return false;
            }
            Grow();
            Find(words, hash, slot);
        }
        std::uint64_t* entry = Entry(slot);
        if (m_Stride == 4) {
            std::memcpy(entry, words, 4 * sizeof(std::uint64_t));  // the usual board's key, inline
        } else {
            std::memcpy(entry, words, m_Stride * sizeof(std::uint64_t));
        }
        m_TagBytes[slot] = Tag(hash);
        ++m_Size;
        return true;
    }
    bool InsertPrepared(const std::uint64_t* words) { return InsertPrepared(words, Hash(words, m_Stride)); }

    // Asks the memory system for the lines where a key of this hash is looked up first.
    void Prefetch(std::uint64_t hash) const {
#if defined(__GNUC__) || defined(__clang__)
        const std::size_t slot = static_cast<std::size_t>(hash) & m_Mask;
        __builtin_prefetch(m_TagBytes + slot);
        __builtin_prefetch(Entry(slot));
#else
        (void)hash;
#endif
    }

    std::size_t Size() const {
        return m_Size;
    }
    std::size_t KeyBytes() const {
        return m_KeyBytes;
    }

    // Hash of a prepared key of `count` words: Finish() of the sum of each word times its
    // own odd weight (modulo 2^64), so that a caller changing a few words updates the sum
    // with one multiplication per word. Finish() spreads every bit of the sum over the hash,
    // whose low bits pick the first entry probed.
    static std::uint64_t Hash(const std::uint64_t* words, std::size_t count) {
        return Finish(Sum(words, count));
    }
    static std::uint64_t Sum(const std::uint64_t* words, std::size_t count) {
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < count; ++i) {
            sum += words[i] * Weight(i);
        }
        return sum;
    }
    static std::uint64_t Weight(std::size_t index) {
        return 0x9E3779B97F4A7C15ull * (2 * static_cast<std::uint64_t>(index) + 1);
    }
    static std::uint64_t Finish(std::uint64_t sum) {
        std::uint64_t z = sum;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    // Copies the key into the probe buffer, prepared.
    void Load(const std::uint8_t* key) {
        std::memcpy(m_Probe.data(), key, m_KeyBytes);
        Prepare(m_Probe.data());
    }

    std::uint64_t* Entry(std::size_t slot) const {
        return m_Table + slot * m_Stride;
    }

    // Never 0, so that a taken entry's tag differs from a free one's.
    static std::uint8_t Tag(std::uint64_t hash) {
        return static_cast<std::uint8_t>((hash >> 56) | 1u);
    }

    bool Same(const std::uint64_t* entry, const std::uint64_t* words) const {
        if (m_Stride == 4) {  // the usual board's key, compared without a loop
            return ((entry[0] ^ words[0]) | (entry[1] ^ words[1]) | (entry[2] ^ words[2]) |
                    (entry[3] ^ words[3])) == 0;
        }
        std::uint64_t diff = 0;
        for (std::size_t w = 0; w < m_Stride; ++w) {
            diff |= entry[w] ^ words[w];
        }
        return diff == 0;
    }

    // Finds a prepared key: true and its entry, or false and the free entry where it belongs.
    bool Find(const std::uint64_t* words, std::uint64_t hash, std::size_t& slot) const {
        const std::uint8_t tag = Tag(hash);
        std::size_t i = static_cast<std::size_t>(hash) & m_Mask;
        for (;;) {
            const std::uint8_t seen = m_TagBytes[i];
            if (seen == 0) {
                slot = i;
                return false;
            }
            if (seen == tag && Same(Entry(i), words)) {
                slot = i;
                return true;
            }
            i = (i + 1) & m_Mask;
        }
    }

    void Grow();
    void Rehash(std::size_t slots);
    // Places every entry of the first `oldSlots` slots again after the table has doubled in place.
    void PlaceAgain(std::size_t oldSlots);
    // Whether a table of `slots` entries fits the budget, with the current one beside it while
    // it is built when `whileGrowing`.
    bool FitsBudget(std::size_t slots, bool whileGrowing) const {
        const std::size_t slotBytes = m_Stride * sizeof(std::uint64_t) + 1;
        const std::size_t bytes = slots * slotBytes + (whileGrowing ? MemoryBytes() : 0);
        return m_Budget == 0 || bytes <= m_Budget;
    }

    std::size_t m_KeyBytes = 0;
    std::size_t m_Stride = 2;  // words per entry, a power of two
    std::size_t m_Mask = 0;    // entries - 1; the entry count is a power of two
    std::size_t m_GrowAt = 0;  // most keys before the table doubles
    std::size_t m_Size = 0;
    std::size_t m_Budget = 0;
    bool m_Full = false;
    TableMemory m_Block;
    std::uint64_t* m_Table = nullptr;
    std::uint8_t* m_TagBytes = nullptr;  // one per entry, after the entries in m_Block
    std::vector<std::uint64_t> m_Probe;
};

}  // namespace Orlix::Solve
