#include "levels/RandomPro.h"

#include <limits>

namespace Orlix {

std::int32_t RandomPro::RangeFromTo(std::int32_t min, std::int32_t max) {
    // An inclusive top of the int range has no exclusive bound to hand to Next.
    if (max == std::numeric_limits<std::int32_t>::max()) {
        throw std::out_of_range("RandomPro::RangeFromTo: max must be below the largest int");
    }
    return m_RNG.Next(min, max + 1);
}

float RandomPro::Range(float min, float max) {
    const auto s = static_cast<float>(m_RNG.NextDouble());
    return (max - min) * s + min;
}

engine::Vector3 RandomPro::InsideUnitSphere() {
    const auto a = static_cast<float>(m_RNG.NextDouble());
    const auto b = static_cast<float>(m_RNG.NextDouble());
    const auto c = static_cast<float>(m_RNG.NextDouble());
    return {2.0f * a - 1.0f, 2.0f * b - 1.0f, 2.0f * c - 1.0f};
}

}  // namespace Orlix
