/*
 * Draws one seeded integer, or builds points from three draws, one per axis.
 */
#include "levels/RandomHelper.h"

namespace Orlix {

std::int32_t RandomHelper::RangeWithSeed(std::int32_t seed, std::int32_t min, std::int32_t max) {
    // A local generator leaves the sequences of the shared ones untouched.
    SubtractiveRandom random(seed);
    return random.Next(min, max);
}

RandomHelper::Point RandomHelper::RandomPointInBounds(const Point& min, const Point& max,
                                                      const RandomUtils::FloatDraw& draw) {
    // The statement order fixes which draw goes to which axis.
    const float x = draw(min.x, max.x);
    const float y = draw(min.y, max.y);
    const float z = draw(min.z, max.z);
    return {x, y, z};
}

RandomHelper::Point RandomHelper::GetRandomPointInsideCollider(
    const Point& center, const Point& size, const std::function<Point(const Point&)>& localToWorld,
    const RandomUtils::FloatDraw& draw) {
    const float x = draw(-size.x / 2.0f, size.x / 2.0f);
    const float y = draw(-size.y / 2.0f, size.y / 2.0f);
    const float z = draw(-size.z / 2.0f, size.z / 2.0f);
    // The centre is in local space, so it is added before the conversion.
    return localToWorld(Point{x, y, z} + center);
}

}  // namespace Orlix
