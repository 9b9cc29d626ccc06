/*
 * Blends single pixels and whole pictures into a straight-alpha bitmap; BlendBitmap clips once,
 * then leaves only the partly transparent pixels to BlendPixel.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>

namespace engine {

void Bitmap::BlendPixel(int x, int y, float r, float g, float b, float a) {
    if (x < 0 || y < 0 || x >= width || y >= height || a <= 0.0f) {
        return;
    }
    a = std::min(a, 1.0f);
    const Rgba8 d = Unpack(At(x, y));
    const float da = d.a / 255.0f;
    // Half opaque over half opaque gives 0.5 + 0.5 * 0.5 = 0.75; mix divides by this to get back
    // to straight alpha.
    const float outA = a + da * (1.0f - a);
    if (outA <= 0.0f) {
        return;
    }
    auto mix = [&](float s, std::uint8_t dc) { return (s * a + dc / 255.0f * da * (1.0f - a)) / outA; };
    At(x, y) = Pack(Rgba8::FromFloats(mix(r, d.r), mix(g, d.g), mix(b, d.b), outA));
}

void Bitmap::BlendBitmap(const Bitmap& src, int x, int y) {
    // With x = -3 drawing starts at column 0 here and reads source column 3; without overlap the
    // loops do not run.
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(width, x + src.width);
    const int y1 = std::min(height, y + src.height);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const std::uint32_t s = src.At(px - x, py - y);
            const std::uint32_t sa = s >> 24;
            if (sa == 0) {
                continue;
            }
            // Opaque pixels are copied as they are, with no float round trip.
            if (sa == 255) {
                At(px, py) = s;
                continue;
            }
            const Rgba8 c = Unpack(s);
            BlendPixel(px, py, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        }
    }
}

}  // namespace engine
