/*
 * Turns each shape into a per-pixel coverage and lays its colour on the canvas's bitmap through
 * Blend, so later calls cover earlier ones. Circles, ellipses and rounded rectangles measure a
 * distance d from the pixel centre to the outline, negative inside, and blend with 0.5 - d.
 * Polygons, stars and hearts hand an inside test to FillInside instead. The gradient is the
 * exception: it overwrites pixels, so it belongs before any shape.
 */
#include "shop/ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orlix {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// Callers pass raw distance results here, such as -3 or 20; the clamp turns them into no cover or
// full cover. Coordinates go on unclipped.
void ArtCanvas::Blend(int x, int y, const ArtColor& c, float coverage) {
    m_Bitmap.BlendPixel(x, y, c.r, c.g, c.b, c.a * Clamp01(coverage));
}

void ArtCanvas::VerticalGradient(const ArtColor& top, const ArtColor& bottom) {
    const int h = m_Bitmap.height;
    for (int y = 0; y < h; ++y) {
        // Dividing by h - 1 makes the last row exactly the bottom colour: 5 rows give t = 0, 0.25,
        // 0.5, 0.75, 1. A single row takes the top colour and avoids dividing by zero.
        const float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f;
        const ArtColor c = top.Mix(bottom, t);
        const std::uint32_t packed = engine::Bitmap::Pack(engine::Rgba8::FromFloats(c.r, c.g, c.b, c.a));
        for (int x = 0; x < m_Bitmap.width; ++x) {
            m_Bitmap.At(x, y) = packed;
        }
    }
}

void ArtCanvas::FillCircle(float cx, float cy, float radius, const ArtColor& c) {
    FillEllipse(cx, cy, radius, radius, c);
}

void ArtCanvas::StrokeCircle(float cx, float cy, float radius, float width, const ArtColor& c) {
    const int x0 = static_cast<int>(std::floor(cx - radius - width));
    const int x1 = static_cast<int>(std::ceil(cx + radius + width));
    const int y0 = static_cast<int>(std::floor(cy - radius - width));
    const int y1 = static_cast<int>(std::ceil(cy + radius + width));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // With radius 34 and width 3, a pixel centre 35.5 away gets 0.5 + 1.5 - 1.5 = 0.5,
            // half cover on the ring's outer edge; at 36 it gets none.
            Blend(x, y, c, 0.5f + width / 2.0f - std::fabs(d - radius));
        }
    }
}

void ArtCanvas::FillEllipse(float cx, float cy, float rx, float ry, const ArtColor& c) {
    // Both radii are divisors below.
    if (rx <= 0.0f || ry <= 0.0f) {
        return;
    }
    const int x0 = static_cast<int>(std::floor(cx - rx - 1.0f));
    const int x1 = static_cast<int>(std::ceil(cx + rx + 1.0f));
    const int y0 = static_cast<int>(std::floor(cy - ry - 1.0f));
    const int y1 = static_cast<int>(std::ceil(cy + ry + 1.0f));
    const float r = std::min(rx, ry);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = (x + 0.5f - cx) / rx;
            const float dy = (y + 0.5f - cy) / ry;
            // Distance in pixels, close enough for the anti-aliased edge of an ellipse.
            const float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * r;
            Blend(x, y, c, 0.5f - d);
        }
    }
}

void ArtCanvas::FillRoundRect(float x, float y, float w, float h, float radius, const ArtColor& c) {
    // A radius above half the shorter side would make the inner box, hx by hy, negative.
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2.0f);
    const float cx = x + w / 2.0f;
    const float cy = y + h / 2.0f;
    const float hx = w / 2.0f - radius;
    const float hy = h / 2.0f - radius;
    for (int py = static_cast<int>(std::floor(y)) - 1; py <= static_cast<int>(std::ceil(y + h)); ++py) {
        for (int px = static_cast<int>(std::floor(x)) - 1; px <= static_cast<int>(std::ceil(x + w)); ++px) {
            const float qx = std::fabs(px + 0.5f - cx) - hx;
            const float qy = std::fabs(py + 0.5f - cy) - hy;
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            // The distance is taken to the inner box, then reduced by the radius, which rounds the
            // corners. For a 12 x 20 rectangle at 0, 0 with radius 2, hx is 4 and hy is 8; the
            // corner pixel has qx = qy = 1.5, so d is 2.12 - 2 = 0.12 and cover 0.38.
            const float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
            Blend(px, py, c, 0.5f - d);
        }
    }
}

void ArtCanvas::FillPolygon(const std::vector<ArtPoint>& points, const ArtColor& c) {
    // Also keeps points[0] below from reading an empty list.
    if (points.size() < 3) {
        return;
    }
    float x0 = points[0].x;
    float x1 = x0;
    float y0 = points[0].y;
    float y1 = y0;
    for (const ArtPoint& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    FillInside(
        x0, y0, x1, y1,
        [&](float x, float y) {
            bool in = false;
            // Even-odd test: each edge crossed to the right of the sample flips the answer.
            // Starting j at the last point closes the outline, so callers need not repeat the
            // first point. The first condition rejects horizontal edges before the division by b.y
            // - a.y.
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const ArtPoint& a = points[i];
                const ArtPoint& b = points[j];
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
                    in = !in;
                }
            }
            return in;
        },
        c);
}

void ArtCanvas::FillStar(float cx, float cy, float outer, float inner, int points, float degrees,
                         const ArtColor& c) {
    std::vector<ArtPoint> poly;
    const int n = std::max(3, points) * 2;
    for (int i = 0; i < n; ++i) {
        // The -90 puts the first tip at the top, as y grows downwards. Five tips give ten corners
        // 36 degrees apart, outer and inner in turn.
        const float angle = (degrees - 90.0f) * std::numbers::pi_v<float> / 180.0f +
                            static_cast<float>(i) * std::numbers::pi_v<float> * 2.0f / static_cast<float>(n);
        const float r = i % 2 == 0 ? outer : inner;
        poly.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    FillPolygon(poly, c);
}

void ArtCanvas::FillHeart(float cx, float cy, float size, const ArtColor& c) {
    FillInside(
        cx - size, cy - size, cx + size, cy + size,
        [&](float x, float y) {
            // The classic implicit heart, y flipped so it points down on screen.
            const float u = (x - cx) / size * 1.2f;
            // The 0.25 moves the heart down by about a fifth of size within its box.
            const float v = -(y - cy) / size * 1.2f + 0.25f;
            const float a = u * u + v * v - 1.0f;
            return a * a * a - u * u * v * v * v <= 0.0f;
        },
        c);
}

void ArtCanvas::Tile(const engine::Bitmap& tile) {
    // A tile of zero width or height would never advance the loops.
    if (tile.Empty()) {
        return;
    }
    for (int y = 0; y < m_Bitmap.height; y += tile.height) {
        for (int x = 0; x < m_Bitmap.width; x += tile.width) {
            m_Bitmap.BlendBitmap(tile, x, y);
        }
    }
}

}  // namespace Orlix
