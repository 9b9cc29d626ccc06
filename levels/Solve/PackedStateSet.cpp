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

// Large tables are mapped directly, aligned to 2 MiB when first mapped (growing in place may move
// them to another page) and offered huge pages: probes land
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
        // The whole mapping, so that it stays one mapping that Grow() can extend.
        madvise(base, mapped, MADV_HUGEPAGE);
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

bool TableMemory::Grow(std::size_t bytes) {
#if defined(__linux__)
    if (m_MappedBytes == 0) {
        return false;
    }
    const std::size_t offset =
        reinterpret_cast<std::uintptr_t>(m_Table) - reinterpret_cast<std::uintptr_t>(m_Base);
    const std::size_t mapped = bytes + kHugeBytes;
    // The pages move with their mapping; none is copied.
    void* base = mremap(m_Base, m_MappedBytes, mapped, MREMAP_MAYMOVE);
    if (base == MAP_FAILED) {
        throw std::bad_alloc();
    }
    m_Base = base;
    m_MappedBytes = mapped;
    m_Table = reinterpret_cast<std::uint64_t*>(static_cast<std::uint8_t*>(base) + offset);
    madvise(base, mapped, MADV_HUGEPAGE);
    return true;
#else
    (void)bytes;
    return false;
#endif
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
    // The key rounded up to a power of two of at least 16 bytes.
    std::size_t entryBytes = 16;
    while (entryBytes < keyBytes) {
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
    const std::size_t oldSlots = m_Mask + 1;
    const std::size_t slots = oldSlots * 2;
    const std::size_t entryBytes = m_Stride * sizeof(std::uint64_t);
    if (!m_Block.Grow(slots * entryBytes + slots)) {
        Rehash(slots);
        return;
    }
    // The tags move behind the doubled entries (the two places never overlap); the new half of
    // the tags is free.
    m_Table = m_Block.Table();
    auto* bytes = reinterpret_cast<std::uint8_t*>(m_Table);
    std::memmove(bytes + slots * entryBytes, bytes + oldSlots * entryBytes, oldSlots);
    m_TagBytes = bytes + slots * entryBytes;
    std::memset(m_TagBytes + oldSlots, 0, oldSlots);
    m_Mask = slots - 1;
    m_GrowAt = GrowAt(slots);
    PlaceAgain(oldSlots);
}

void PackedStateSet::PlaceAgain(std::size_t oldSlots) {
    // The entries are taken in probe order from just after a free slot of the old table, each
    // lifted out and put back where the doubled table looks for it. A key put back never passes
    // an entry still to be taken (whose place would later fall free and cut the key off from its
    // first probe): an entry of the old table's first run (no run crosses the free slot) goes back
    // to its place or before it, or into the new half, which holds only entries already put back
    // and, for any k, at most k of them whose first probe is among its last k entries (they all
    // stood among the old table's last k), so no run reaches round its end until the entries that
    // wrapped round the old table's end come, last; those pass only entries put back before them.
    const std::size_t oldMask = oldSlots - 1;
    const std::size_t entryBytes = m_Stride * sizeof(std::uint64_t);
    std::size_t start = 0;
    while (m_TagBytes[start] != 0) {  // the table is never full, so there is a free slot
        ++start;
    }
    for (std::size_t step = 1; step < oldSlots; ++step) {
        const std::size_t from = (start + step) & oldMask;
        const std::uint8_t tag = m_TagBytes[from];
        if (tag == 0) {
            continue;
        }
        m_TagBytes[from] = 0;
        const std::uint64_t* entry = Entry(from);
        std::size_t i = static_cast<std::size_t>(Hash(entry, m_Stride)) & m_Mask;
        while (m_TagBytes[i] != 0) {
            i = (i + 1) & m_Mask;
        }
        if (i != from) {
            std::memcpy(Entry(i), entry, entryBytes);
        }
        m_TagBytes[i] = tag;
    }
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
