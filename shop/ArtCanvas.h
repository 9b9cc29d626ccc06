// A small painter over an engine Bitmap for the cosmetics art: anti-aliased circles, ellipses,
// rounded rectangles, polygons, stars and hearts, blended source-over in straight alpha.
//
// Coordinates are pixels, x right and y down (the bitmap's own rows). Shapes are anti-aliased from a
// signed distance where one is cheap (circles, rounded rectangles) and by 4 x 4 supersampling
// otherwise.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderTypes.h"

namespace Orlix {

struct ArtPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// A colour with float channels in [0, 1] for blending maths.
struct ArtColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static ArtColor From(engine::Rgba8 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
    ArtColor WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Linear mix towards o by t.
    ArtColor Mix(const ArtColor& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};

class ArtCanvas {
public:
    ArtCanvas(int width, int height) : m_Bitmap(width, height) {}

    engine::Bitmap& bitmap() { return m_Bitmap; }
    engine::Bitmap Take() { return std::move(m_Bitmap); }
    int width() const { return m_Bitmap.width; }
    int height() const { return m_Bitmap.height; }

    // Blends colour with alpha x coverage onto one pixel.
    void Blend(int x, int y, const ArtColor& c, float coverage);
    // Top-to-bottom gradient over the whole canvas.
    void VerticalGradient(const ArtColor& top, const ArtColor& bottom);
    void FillCircle(float cx, float cy, float radius, const ArtColor& c);
    // A ring of the given width, centred on the radius.
    void StrokeCircle(float cx, float cy, float radius, float width, const ArtColor& c);
    void FillEllipse(float cx, float cy, float rx, float ry, const ArtColor& c);
    void FillRoundRect(float x, float y, float w, float h, float radius, const ArtColor& c);
    void FillRect(float x, float y, float w, float h, const ArtColor& c) {
        FillRoundRect(x, y, w, h, 0.0f, c);
    }
    void FillPolygon(const std::vector<ArtPoint>& points, const ArtColor& c);
    // A star of `points` tips, rotated by `degrees`.
    void FillStar(float cx, float cy, float outer, float inner, int points, float degrees, const ArtColor& c);
    void FillHeart(float cx, float cy, float size, const ArtColor& c);
    // Any shape given by an inside test `inside(x, y)`, supersampled over its bounding box. A
    // template, so the test (called 16 times a pixel) is inlined rather than called through a
    // std::function.
    template <typename Inside>
    void FillInside(float x0, float y0, float x1, float y1, const Inside& inside, const ArtColor& c) {
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
        const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
        const int ix1 = std::min(m_Bitmap.width - 1, static_cast<int>(std::ceil(x1)));
        const int iy1 = std::min(m_Bitmap.height - 1, static_cast<int>(std::ceil(y1)));
        for (int y = iy0; y <= iy1; ++y) {
            for (int x = ix0; x <= ix1; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        hits += inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f) ? 1 : 0;
                    }
                }
                if (hits > 0) {
                    Blend(x, y, c, hits / 16.0f);
                }
            }
        }
    }
    // Copies `tile` over the whole canvas, repeated from the top left, blending.
    void Tile(const engine::Bitmap& tile);

private:
    engine::Bitmap m_Bitmap;
};

}  // namespace Orlix
