#include "levels/ListUtils.h"

namespace Orlix {

std::optional<SubtractiveRandom>& ListUtils::Slot() {
    // One per thread: the game deals on the main thread only, tools that deal on several threads
    // (the level atlas) must not reseed each other's deals halfway.
    static thread_local std::optional<SubtractiveRandom> seedRandom;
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
