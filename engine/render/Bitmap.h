// A CPU-side picture of 32-bit ARGB pixels (straight alpha), the currency between the sprite kit,
// text rasterisation and renderer textures.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row-major, top row first

    Bitmap() = default;
    Bitmap(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }

    static std::uint32_t Pack(Rgba8 c) {
        return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
    static Rgba8 Unpack(std::uint32_t p) {
        return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
    }

    // Source-over blend of straight-alpha `src` onto the pixel at (x, y); ignores points outside.
    void BlendPixel(int x, int y, float r, float g, float b, float a);
    // Draws `src` with its top-left corner at (x, y), blending, clipped to this bitmap.
    void BlendBitmap(const Bitmap& src, int x, int y);
};

}  // namespace engine
