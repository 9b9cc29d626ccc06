// Random picks for things that need not repeat (win texts, confetti, unowned shop items), plus a
// seeded shuffle and a seeded pick that do.
//
// `rng` is main-thread state: created, seeded from the tick counter, on first use and replaced by
// SampleWithSeed. Sample and WeightRandom draw from the engine's shared source instead; their
// overloads taking a draw function exist so that the exact draw can be chosen (tests, tools).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>

#include "engine/math/Random.h"
#include "levels/SubtractiveRandom.h"

namespace Orlix {

class RandomUtils {
public:
    // An integer draw in [min, maxExclusive) and a float draw in [min, maxInclusive].
    using IntDraw = std::function<std::int32_t(std::int32_t min, std::int32_t maxExclusive)>;
    using FloatDraw = std::function<float(float min, float maxInclusive)>;

    template <typename List>
    static void Shuffle(List& list) {
        rng().Shuffle(list);
    }

    // An element picked with the engine's shared source.
    template <typename List>
    static auto& Sample(List& list) {
        return Sample(list, EngineIntDraw());
    }
    // An element picked with `draw(0, size)`; throws std::out_of_range for an empty list.
    template <typename List>
    static auto& Sample(List& list, const IntDraw& draw) {
        if (list.size() == 0) {
            throw std::out_of_range("RandomUtils::Sample: empty list");
        }
        return list[static_cast<std::size_t>(draw(0, static_cast<std::int32_t>(list.size())))];
    }

    // Replaces rng by a generator seeded with `seed` and picks list[rng.Next(size)];
    // throws std::out_of_range for an empty list.
    template <typename List>
    static auto& SampleWithSeed(List& list, std::int32_t seed) {
        if (list.size() == 0) {
            throw std::out_of_range("RandomUtils::SampleWithSeed: empty list");
        }
        Slot().emplace(seed);
        return list[static_cast<std::size_t>(rng().Next(static_cast<std::int32_t>(list.size())))];
    }

    // Index i where a draw r in [0, total] first falls below the running total of the weights up
    // to i; 0 when no index qualifies (an empty list, or r equal to the total).
    static int WeightRandom(std::span<const float> listWeight) {
        return WeightRandom(listWeight, EngineFloatDraw());
    }
    static int WeightRandom(std::span<const float> listWeight, const FloatDraw& draw);

    // The shared seeded generator, created on first use.
    static SubtractiveRandom& rng();

    // The engine's shared source as draw functions.
    static IntDraw EngineIntDraw() {
        return [](std::int32_t min, std::int32_t maxExclusive) {
            return engine::Random::Range(min, maxExclusive);
        };
    }
    static FloatDraw EngineFloatDraw() {
        return [](float min, float maxInclusive) { return engine::Random::Range(min, maxInclusive); };
    }

private:
    static std::optional<SubtractiveRandom>& Slot();
};

}  // namespace Orlix
