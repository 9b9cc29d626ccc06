// Random numbers and points from the engine's shared source, and one pure seeded draw.
//
// The engine-backed calls are inline one-liners over the overloads that take a draw function.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "levels/RandomUtils.h"

namespace Orlix {

class RandomHelper {
public:
    using Point = engine::Vector3;

    // Engine draws: an integer in [min, max), a float in [min, max].
    static std::int32_t Range(std::int32_t min, std::int32_t max) { return engine::Random::Range(min, max); }
    static float Range(float min, float max) { return engine::Random::Range(min, max); }

    // One Next(min, max) of a fresh generator seeded with `seed`: a pure function of its arguments.
    static std::int32_t RangeWithSeed(std::int32_t seed, std::int32_t min, std::int32_t max);

    // A point of the box [min, max], each coordinate a float draw, x then y then z.
    static Point RandomPointInBounds(const Point& min, const Point& max) {
        return RandomPointInBounds(min, max, RandomUtils::EngineFloatDraw());
    }
    static Point RandomPointInBounds(const Point& min, const Point& max, const RandomUtils::FloatDraw& draw);

    // A point inside a box collider: per axis a draw in [-size/2, size/2] (x, y, z), plus the box's
    // local centre, taken to world space by `localToWorld`.
    static Point GetRandomPointInsideCollider(const Point& center, const Point& size,
                                              const std::function<Point(const Point&)>& localToWorld) {
        return GetRandomPointInsideCollider(center, size, localToWorld, RandomUtils::EngineFloatDraw());
    }
    static Point GetRandomPointInsideCollider(const Point& center, const Point& size,
                                              const std::function<Point(const Point&)>& localToWorld,
                                              const RandomUtils::FloatDraw& draw);
};

}  // namespace Orlix
