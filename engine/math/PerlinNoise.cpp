#include "engine/math/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// A fixed permutation of 0..255, made once from a small linear congruential shuffle so the
// noise is the same on every run and every machine.
std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) {
        p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    std::uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
        std::swap(p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(j)]);
    }
    std::array<std::uint8_t, 512> doubled{};
    for (std::size_t i = 0; i < 512; ++i) {
        doubled[i] = p[i & 255];
    }
    return doubled;
}

const std::array<std::uint8_t, 512>& Permutation() {
    static const auto table = MakePermutation();
    return table;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot product with one of eight unit-ish gradient directions.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

float PerlinNoise(float x, float y) {
    const auto& p = Permutation();
    float fx = std::floor(x);
    float fy = std::floor(y);
    int xi = static_cast<int>(static_cast<long long>(fx) & 255);
    int yi = static_cast<int>(static_cast<long long>(fy) & 255);
    float dx = x - fx;
    float dy = y - fy;
    float u = Fade(dx);
    float v = Fade(dy);
    auto at = [&](int i) { return static_cast<int>(p[static_cast<std::size_t>(i)]); };
    int aa = at(at(xi) + yi);
    int ab = at(at(xi) + yi + 1);
    int ba = at(at(xi + 1) + yi);
    int bb = at(at(xi + 1) + yi + 1);
    float n = Lerp(Lerp(Gradient(aa, dx, dy), Gradient(ba, dx - 1.0f, dy), u),
                   Lerp(Gradient(ab, dx, dy - 1.0f), Gradient(bb, dx - 1.0f, dy - 1.0f), u), v);
    // n lies within about [-1, 1] for these gradients; shift it to about [0, 1].
    return 0.5f + 0.5f * n;
}

}  // namespace engine
