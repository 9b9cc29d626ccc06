// Weighted and exclusive random index picks over the engine's shared source (A/B variants, shop items).
//
// The engine-backed calls are inline one-liners over the overloads that take draw functions.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Random.h"
#include "levels/RandomUtils.h"

namespace Orlix {

class MathHelper {
public:
    // Re-seeds the engine's shared source.
    static void SetRandomSeed(std::int32_t seed) { engine::Random::InitState(seed); }

    // With weights: r is a float draw in [0, total of all weights]; walking the positive weights
    // only, the first index whose running total reaches r. Without weights (empty), or when the walk
    // finds none, a uniform integer draw in [0, itemLength); 0 without a draw when itemLength <= 0.
    static int GetRandomIndexByRatioList(std::span<const int> ratio, int itemLength) {
        return GetRandomIndexByRatioList(ratio, itemLength, RandomUtils::EngineFloatDraw(),
                                         RandomUtils::EngineIntDraw());
    }
    static int GetRandomIndexByRatioList(std::span<const float> ratio, int itemLength) {
        return GetRandomIndexByRatioList(ratio, itemLength, RandomUtils::EngineFloatDraw(),
                                         RandomUtils::EngineIntDraw());
    }
    static int GetRandomIndexByRatioList(std::span<const int> ratio, int itemLength,
                                         const RandomUtils::FloatDraw& floatDraw,
                                         const RandomUtils::IntDraw& intDraw);
    static int GetRandomIndexByRatioList(std::span<const float> ratio, int itemLength,
                                         const RandomUtils::FloatDraw& floatDraw,
                                         const RandomUtils::IntDraw& intDraw);

    // A uniform pick among the indices 0 .. itemCount - 1 that `listUsed` does not hold; -1 (no
    // draw) when every index is used. Reuses the shared scratch list, so main thread only.
    static int GetRandomIndexByList(const std::vector<int>& listUsed, int itemCount) {
        return GetRandomIndexByList(listUsed, itemCount, RandomUtils::EngineIntDraw());
    }
    static int GetRandomIndexByList(const std::vector<int>& listUsed, int itemCount,
                                    const RandomUtils::IntDraw& draw);

private:
    static std::vector<int>& listTemp();
};

}  // namespace Orlix
