/*
 * Holds the lazily created shared generator and picks an index by weight.
 */
#include "levels/RandomUtils.h"

namespace Orlix {

std::optional<SubtractiveRandom>& RandomUtils::Slot() {
    static std::optional<SubtractiveRandom> generator;
    return generator;
}

SubtractiveRandom& RandomUtils::rng() {
    auto& slot = Slot();
    if (!slot) {
        slot.emplace();
    }
    return *slot;
}

int RandomUtils::WeightRandom(std::span<const float> listWeight, const FloatDraw& draw) {
    float sum = 0.0f;
    for (const float weight : listWeight) {
        sum += weight;
    }
    const float r = draw(0.0f, sum);
    float running = 0.0f;
    for (std::size_t i = 0; i < listWeight.size(); ++i) {
        running += listWeight[i];
        // The comparison is strict: with weights 1 and 3, a draw of 0.5 gives index 0 and a draw
        // of 1 gives index 1. A draw of 0 therefore passes over a leading zero weight.
        if (r < running) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

}  // namespace Orlix
