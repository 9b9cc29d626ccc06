// Plain value types shared by every renderer backend: points, byte colours, vertices and texture ids.
//
// They carry no behaviour and know nothing of SDL, so game-side code and tests can build geometry
// without a window. RenderVertex keeps position, colour and texture coordinate interleaved so a
// backend can hand a vertex array to the GPU (or SDL's software rasteriser) without copying it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

struct RenderPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Straight (not premultiplied) 8-bit colour.
struct Rgba8 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static Rgba8 FromFloats(float r, float g, float b, float a) {
        auto to8 = [](float v) {
            return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        return {to8(r), to8(g), to8(b), to8(a)};
    }
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// Pixel position (x right, y down, in target pixels), colour multiplier, texture coordinate in [0, 1].
struct RenderVertex {
    float x = 0.0f;
    float y = 0.0f;
    Rgba8 color;
    float u = 0.0f;
    float v = 0.0f;
};

// Texture coordinates of a sub-rectangle of a texture, in [0, 1].
struct UvRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

// An axis-aligned rectangle in target pixels (x right, y down).
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// Whole target pixels [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// A texture created by a Renderer. 0 is "no texture": geometry is drawn in its vertex colours.
using TextureId = std::uint32_t;
constexpr TextureId kNoTexture = 0;

// A convex polygon in target pixels, either winding; fewer than three points clips everything away.
using ClipPolygon = std::vector<RenderPoint>;

}  // namespace engine
