/*
 * Keeps the generator in an optional, so that SeedRandom can fill it lazily and ShuffleWithSeed
 * can replace it.
 */
#include "levels/ListUtils.h"

namespace Orlix {

std::optional<SubtractiveRandom>& ListUtils::Slot() {
    static std::optional<SubtractiveRandom> seedRandom;
    return seedRandom;
}

SubtractiveRandom& ListUtils::SeedRandom() {
    auto& slot = Slot();
    if (!slot) {
        slot.emplace();
    }
    return *slot;
}

}  // namespace Orlix
