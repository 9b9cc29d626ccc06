#include "levels/Solve/PackedStateSet.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Orlix::Solve {

namespace {

constexpr std::size_t kInitialSlots = 1024;
constexpr std::size_t kLineBytes = 64;

// The table is kept at most this full (in tenths), so that probe runs stay short.
constexpr std::size_t kMaxLoadTenths = 7;

std::size_t GrowAt(std::size_t slots) {
    return slots / 10 * kMaxLoadTenths;
}

}  // namespace

namespace {

// Large tables are mapped directly, aligned to 2 MiB and offered huge pages: probes land
// anywhere in the table, and with small pages nearly every one would also miss the address
// translation cache. Fresh mappings read as zero and cost nothing until touched.
constexpr std::size_t kHugeBytes = std::size_t{2} << 20;

}  // namespace

TableMemory::TableMemory(std::size_t bytes) {
#if defined(__linux__)
    if (bytes >= kHugeBytes) {
        const std::size_t mapped = bytes + kHugeBytes;
        void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED) {
            throw std::bad_alloc();
        }
        const auto address = reinterpret_cast<std::uintptr_t>(base);
        const std::uintptr_t aligned = (address + kHugeBytes - 1) & ~std::uintptr_t{kHugeBytes - 1};
        madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
        m_Base = base;
        m_MappedBytes = mapped;
        m_Table = reinterpret_cast<std::uint64_t*>(aligned);
        return;
    }
#endif
    // calloc hands large blocks over as fresh zero pages; one line more leaves room to align.
    m_Base = std::calloc(bytes + kLineBytes, 1);
    if (m_Base == nullptr) {
        throw std::bad_alloc();
    }
    const auto address = reinterpret_cast<std::uintptr_t>(m_Base);
    m_Table = reinterpret_cast<std::uint64_t*>((address + kLineBytes - 1) & ~std::uintptr_t{kLineBytes - 1});
}

TableMemory::~TableMemory() {
#if defined(__linux__)
    if (m_MappedBytes != 0) {
        munmap(m_Base, m_MappedBytes);
        return;
    }
#endif
    std::free(m_Base);
}

void PackedStateSet::Reset(std::size_t keyBytes) {
    m_KeyBytes = keyBytes;
    // Room for the taken mark after the key, rounded up to a power of two of at least 16 bytes.
    std::size_t entryBytes = 16;
    while (entryBytes < keyBytes + 1) {
        entryBytes *= 2;
    }
    m_Stride = entryBytes / sizeof(std::uint64_t);
    m_Size = 0;
    m_Full = false;
    Rehash(kInitialSlots);
    m_Probe.assign(m_Stride, 0);
}

void PackedStateSet::Reserve(std::size_t entries) {
    std::size_t slots = m_Mask + 1;
    while (entries > GrowAt(slots) && FitsBudget(slots * 2, true)) {
        slots *= 2;
    }
    if (slots != m_Mask + 1) {
        Rehash(slots);
    }
}

void PackedStateSet::Grow() {
    Rehash((m_Mask + 1) * 2);
}

void PackedStateSet::Rehash(std::size_t slots) {
    const std::size_t entryBytes = m_Stride * sizeof(std::uint64_t);
    // The tags follow the entries in the same block, so that they share its large pages.
    TableMemory block(slots * entryBytes + slots);
    const TableMemory oldBlock = std::move(m_Block);
    const std::uint64_t* oldTable = m_Table;
    const std::uint8_t* oldTagBytes = m_TagBytes;
    const std::size_t oldSlots = oldTable != nullptr ? m_Mask + 1 : 0;
    m_Block = std::move(block);
    m_Table = m_Block.Table();
    m_TagBytes = reinterpret_cast<std::uint8_t*>(m_Table + slots * m_Stride);
    m_Mask = slots - 1;
    m_GrowAt = GrowAt(slots);
    for (std::size_t s = 0; s < oldSlots && m_Size > 0; ++s) {
        if (oldTagBytes[s] == 0) {
            continue;
        }
        const std::uint64_t* entry = oldTable + s * m_Stride;
        std::size_t i = static_cast<std::size_t>(Hash(entry, m_Stride)) & m_Mask;
        while (m_TagBytes[i] != 0) {
            i = (i + 1) & m_Mask;
        }
        std::memcpy(Entry(i), entry, entryBytes);
        m_TagBytes[i] = oldTagBytes[s];
    }
}

}  // namespace Orlix::Solve
