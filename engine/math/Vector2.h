// A 2D vector of floats: canvas positions, sizes, anchors and pivots.
#pragma once

#include <cmath>

namespace engine {

// A plain value type whose arithmetic is built from a few constexpr operators, so constants can be
// computed at compile time. The binary operators return new vectors, and the compound ones assign
// their result back.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Goes through operator+, so the two forms cannot drift apart; the other compound operators do
    // likewise.
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares the floats exactly: results that differ by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }

    // Unclamped: t outside [0, 1] extrapolates (overshooting eases rely on it).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};

// Allows the factor in front, as in 2.0f * v.
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

}  // namespace engine
