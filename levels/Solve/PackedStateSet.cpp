#include "levels/Solve/PackedStateSet.h"

namespace Orlix::Solve {

namespace {
constexpr std::size_t kInitialSlots = 1024;
}

void PackedStateSet::Reset(std::size_t keyBytes) {
    m_KeyBytes = keyBytes;
    m_Stride = keyBytes / 8 + 1;  // room for the taken mark after the key
    m_Slots = kInitialSlots;
    m_Size = 0;
    m_Keys.clear();
    m_Table.assign(m_Slots, 0);
    m_Probe.assign(m_Stride, 0);
}

void PackedStateSet::Grow() {
    m_Slots *= 2;
    m_Table.assign(m_Slots, 0);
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
