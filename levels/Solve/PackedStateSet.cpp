#include "levels/Solve/PackedStateSet.h"

#include <cstring>

namespace Orlix::Solve {

namespace {
constexpr std::size_t kInitialSlots = 1024;
}

void PackedStateSet::Reset(std::size_t keyBytes) {
    m_KeyBytes = keyBytes;
    m_Size = 0;
    m_Keys.clear();
    m_Hashes.clear();
    m_Slots.assign(kInitialSlots, 0);
    m_Mask = kInitialSlots - 1;
}

std::size_t PackedStateSet::Find(const std::uint8_t* key, std::uint64_t hash, bool& found) const {
    const std::uint64_t tag = Tag(hash);
    std::size_t i = static_cast<std::size_t>(hash) & m_Mask;
    for (;;) {
        const std::uint64_t slot = m_Slots[i];
        if (slot == 0) {
            found = false;
            return i;
        }
        if (Tag(slot) == tag) {
            const std::size_t entry = static_cast<std::size_t>(slot & 0xFFFFFFFFull) - 1;
            if (m_KeyBytes == 0 || std::memcmp(&m_Keys[entry * m_KeyBytes], key, m_KeyBytes) == 0) {
                found = true;
                return i;
            }
        }
        i = (i + 1) & m_Mask;
    }
}

bool PackedStateSet::Contains(const std::uint8_t* key, std::uint64_t hash) const {
    bool found = false;
    Find(key, hash, found);
    return found;
}

bool PackedStateSet::Insert(const std::uint8_t* key, std::uint64_t hash) {
    bool found = false;
    std::size_t i = Find(key, hash, found);
    if (found) {
        return false;
    }
    // Linear probing stays short while at most half the slots are taken.
    if ((m_Size + 1) * 2 > m_Slots.size()) {
        Grow();
        i = Find(key, hash, found);
    }
    m_Keys.insert(m_Keys.end(), key, key + m_KeyBytes);
    m_Hashes.push_back(hash);
    ++m_Size;
    m_Slots[i] = Tag(hash) | static_cast<std::uint64_t>(m_Size);
    return true;
}

void PackedStateSet::Grow() {
    std::vector<std::uint64_t> slots(m_Slots.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t entry = 0; entry < m_Size; ++entry) {
        const std::uint64_t hash = m_Hashes[entry];
        std::size_t i = static_cast<std::size_t>(hash) & mask;
        while (slots[i] != 0) {
            i = (i + 1) & mask;
        }
        slots[i] = Tag(hash) | static_cast<std::uint64_t>(entry + 1);
    }
    m_Slots = std::move(slots);
    m_Mask = mask;
}

}  // namespace Orlix::Solve
