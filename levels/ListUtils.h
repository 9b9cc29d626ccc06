// List helpers over a shared seeded generator: shuffles that repeat for a given seed (level deals).
//
// `SeedRandom` is the calling thread's own (the game deals on the main thread). It is created, seeded
// from the tick counter, on first use and replaced by every ShuffleWithSeed; a later Shuffle without a
// seed on the same thread continues that seeded sequence.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "levels/SubtractiveRandom.h"

namespace Orlix {

class ListUtils {
public:
    template <typename List>
    static void Shuffle(List& list) {
        SeedRandom().Shuffle(list);
    }

    // Replaces SeedRandom by a generator seeded with `seed`, then shuffles with it.
    template <typename List>
    static void ShuffleWithSeed(List& list, std::int32_t seed) {
        Slot().emplace(seed);
        Shuffle(list);
    }

    // list[random.Next(0, size)]; throws std::out_of_range for an empty list (no draw is consumed).
    template <typename List>
    static auto& Sample(List& list, SubtractiveRandom& random) {
        if (list.size() == 0) {
            throw std::out_of_range("ListUtils::Sample: empty list");
        }
        return list[static_cast<std::size_t>(random.Next(0, static_cast<std::int32_t>(list.size())))];
    }

    // The shared generator, created on first use.
    static SubtractiveRandom& SeedRandom();

private:
    static std::optional<SubtractiveRandom>& Slot();
};

}  // namespace Orlix
