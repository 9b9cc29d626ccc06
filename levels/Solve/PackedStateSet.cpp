#include "levels/Solve/PackedStateSet.h"

#include <new>

namespace Orlix::Solve {

namespace {
constexpr std::size_t kInitialSlots = 1024;
}

std::unique_ptr<std::uint64_t[], PackedStateSet::FreeTable> PackedStateSet::NewTable(std::size_t slots) {
    auto* table = static_cast<std::uint64_t*>(std::calloc(slots, sizeof(std::uint64_t)));
    if (table == nullptr) {
        throw std::bad_alloc();
    }
    return std::unique_ptr<std::uint64_t[], FreeTable>(table);
}

void PackedStateSet::Reset(std::size_t keyBytes) {
    m_KeyBytes = keyBytes;
    m_Stride = keyBytes / 8 + 1;  // room for the taken mark after the key
    m_Slots = kInitialSlots;
    m_Size = 0;
    m_Keys.clear();
    m_Table = NewTable(m_Slots);
    m_Probe.assign(m_Stride, 0);
}

void PackedStateSet::Reserve(std::size_t entries) {
    std::size_t slots = m_Slots;
    while (entries * 10 > slots * 7) {
        slots *= 2;
    }
    if (slots != m_Slots) {
        Rehash(slots);
    }
    m_Keys.reserve(entries * m_Stride);
}

void PackedStateSet::Grow() {
    Rehash(m_Slots * 2);
}

void PackedStateSet::Rehash(std::size_t slots) {
    m_Slots = slots;
    m_Table = NewTable(m_Slots);
    for (std::size_t entry = 0; entry < m_Size; ++entry) {
        const std::uint64_t hash = Hash(&m_Keys[entry * m_Stride], m_Stride);
        std::size_t i = static_cast<std::size_t>(hash) & (m_Slots - 1);
        while (m_Table[i] != 0) {
            i = (i + 1) & (m_Slots - 1);
        }
        m_Table[i] = (hash & kTagMask) | static_cast<std::uint64_t>(entry + 1);
    }
}

}  // namespace Orlix::Solve
