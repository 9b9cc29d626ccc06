// A random object over its own seeded generator, for draws that must repeat for the same seed
// (the bonus-level tube size, for one).
#pragma once

#include <cstdint>
#include <stdexcept>

#include "engine/math/Vector3.h"
#include "levels/SubtractiveRandom.h"

namespace Orlix {

class RandomPro {
public:
    // Seeded from the tick counter.
    RandomPro() = default;
    explicit RandomPro(std::int32_t seed) : m_RNG(seed) {}

    // Both ends included: Next(min, max + 1).
    std::int32_t RangeFromTo(std::int32_t min, std::int32_t max);
    // max excluded: Next(min, max).
    std::int32_t Range(std::int32_t min, std::int32_t max) { return m_RNG.Next(min, max); }
    // Single precision: (max - min) * (float)NextDouble() + min.
    float Range(float min, float max);

    // An element drawn with Range(0, size); throws std::out_of_range for an empty list.
    template <typename List>
    auto& Sample(List& list) {
        if (list.size() == 0) {
            throw std::out_of_range("RandomPro::Sample: empty list");
        }
        return list[static_cast<std::size_t>(Range(0, static_cast<std::int32_t>(list.size())))];
    }

    template <typename List>
    void Shuffle(List& list) {
        m_RNG.Shuffle(list);
    }

    // (2a - 1, 2b - 1, 2c - 1) from three successive NextDouble() values, x first: a point of the
    // cube [-1, 1)^3, not only of the ball.
    engine::Vector3 InsideUnitSphere();

private:
    SubtractiveRandom m_RNG;
};

}  // namespace Orlix
