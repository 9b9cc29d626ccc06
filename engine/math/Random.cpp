#include "engine/math/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Rejection keeps every value equally likely for any span up to 2^32.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t limit = range - range % span;
    std::uint64_t draw;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out, and every float step is even.
    std::uint32_t bits = Generator()() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float maxInclusive) {
    float t = value();
    return t >= 1.0f ? maxInclusive : min + (maxInclusive - min) * t;
}

void Random::InitState(int seed) {
    Generator().seed(static_cast<std::uint32_t>(seed));
}

}  // namespace engine
