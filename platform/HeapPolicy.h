// How the C allocator hands freed memory back to the system, set once at the start of the game.
//
// glibc starts by giving every block of 128 KiB or more a mapping of its own, but the first time such
// a block is freed it raises that bound to the block's size (up to 32 MiB) and lets each arena keep
// twice as much free memory at its end. The hint solver's worker fills tables of up to 2 MiB on a
// thread of its own, one search after another: once the bound has risen, those tables come from the
// worker's arena, and the arena keeps the largest end it ever freed as resident memory, so a long run
// creeps upwards. Fixing both bounds keeps large blocks in mappings of their own, returned whole on
// free, and caps what any arena keeps free at its end.
#pragma once

#include <cstddef>

namespace platform {

struct HeapPolicy {
    // Blocks of at least this size get a mapping of their own.
    static constexpr std::size_t kOwnMappingBytes = std::size_t{128} << 10;
    // An arena returns free memory at its end beyond this size.
    static constexpr std::size_t kKeptEndBytes = std::size_t{256} << 10;

    // Sets both bounds for the rest of the process; false when the allocator refused them (a
    // sanitizer's allocator, another C library), which leaves its own behaviour in place.
    static bool Apply();
};

}  // namespace platform
