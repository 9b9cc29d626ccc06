/*
 * Paints a theme's pictures from the colours, pattern name and decoration name of one ThemeStyle.
 * Each picture is drawn back to front on its own local ArtCanvas, whose bitmap Take hands to the
 * caller, so nothing is kept between calls. PatternCell supplies the repeating cell for both Tile
 * and Shop, while Top picks one scene by name and then fades its lower rows. Scattered or varied
 * shapes come from fixed arithmetic on the loop index, so the same style gives the same layout
 * each time.
 */
#include "shop/ThemeArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shop/ArtCanvas.h"

namespace Orlix {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

ArtColor Col(engine::Rgba8 c) {
    return ArtColor::From(c);
}

// A flat ellipse forms the base and three circles the bumps above it. Offsets and radii are all
// multiples of s, so a cloud keeps its proportions at any size.
void Cloud(ArtCanvas& c, float x, float y, float s, const ArtColor& col) {
    c.FillEllipse(x, y, s * 1.4f, s * 0.55f, col);
    c.FillCircle(x - s * 0.55f, y - s * 0.3f, s * 0.55f, col);
    c.FillCircle(x + s * 0.25f, y - s * 0.5f, s * 0.72f, col);
    c.FillCircle(x + s * 0.95f, y - s * 0.15f, s * 0.45f, col);
}

// Fills from a sine line down to the canvas bottom. The box starts 2 pixels above the highest
// crest so that no crest is cut; length is one full period in pixels, and phase slides the line
// sideways.
void Wave(ArtCanvas& c, float baseY, float amplitude, float length, float phase, const ArtColor& col) {
    const float w = static_cast<float>(c.width());
    c.FillInside(
        0, baseY - amplitude - 2, w, static_cast<float>(c.height()),
        [&](float x, float y) { return y > baseY + amplitude * std::sin(x / length * 2 * kPi + phase); },
        col);
}

}  // namespace

engine::Bitmap ThemeArt::Simple(const ThemeStyle& style) {
    // A narrow strip: the image stretches it over the screen, and a gradient stretches cleanly.
    ArtCanvas c(8, 512);
    c.VerticalGradient(Col(style.top), Col(style.bottom));
    return c.Take();
}

engine::Bitmap ThemeArt::PatternCell(const ThemeStyle& style) {
    // Motif sizes below follow the clamped size, not the authored one: a tileSize of 10 gives a 32
    // pixel cell with motifs to match.
    const int n = std::clamp(style.tileSize, 32, 400);
    ArtCanvas c(n, n);
    const float s = static_cast<float>(n);
    const ArtColor col = Col(style.patternColor);
    const std::string& p = style.pattern;
    // Two motifs per cell, offset by half a cell, so the tiling reads as a staggered grid.
    const ArtPoint spots[2] = {{s * 0.25f, s * 0.25f}, {s * 0.75f, s * 0.75f}};
    for (int i = 0; i < 2; ++i) {
        const float x = spots[i].x;
        const float y = spots[i].y;
        // The second motif is smaller: in a 120 pixel cell r is 10.8 for the first and 7.8 for the
        // second.
        const float r = s * (i == 0 ? 0.09f : 0.065f);
        if (p == "stars") {
            c.FillStar(x, y, r * 1.3f, r * 0.55f, 5, i * 20.0f, col);
        } else if (p == "hearts") {
            c.FillHeart(x, y, r * 1.2f, col);
        } else if (p == "bubbles") {
            c.StrokeCircle(x, y, r * 1.2f, 2.5f, col);
            c.FillCircle(x - r * 0.4f, y - r * 0.4f, r * 0.25f, col);
        } else if (p == "diamonds") {
            c.FillPolygon({{x, y - r * 1.4f}, {x + r * 0.9f, y}, {x, y + r * 1.4f}, {x - r * 0.9f, y}}, col);
        } else if (p == "leaves") {
            c.FillInside(
                x - r * 2, y - r * 2, x + r * 2, y + r * 2,
                [&](float px, float py) {
                    // A leaf: an ellipse turned by 40 degrees.
                    const float a = 0.7f;
                    // Turns the point into the leaf's own axes. The half axes are about 1.48r and
                    // 0.67r, so the turned leaf fits inside the 2r box.
                    const float dx = px - x;
                    const float dy = py - y;
                    const float u = dx * std::cos(a) + dy * std::sin(a);
                    const float v = -dx * std::sin(a) + dy * std::cos(a);
                    return (u * u) / (r * r * 2.2f) + (v * v) / (r * r * 0.45f) <= 1.0f;
                },
                col);
        } else if (p == "snow") {
            for (int k = 0; k < 3; ++k) {
                const float a = static_cast<float>(k) * kPi / 3.0f;
                const float dx = std::cos(a) * r * 1.3f;
                const float dy = std::sin(a) * r * 1.3f;
                c.FillPolygon({{x - dx - 1.2f, y - dy},
                               {x - dx + 1.2f, y - dy},
                               {x + dx + 1.2f, y + dy},
                               {x + dx - 1.2f, y + dy}},
                              col);
            }
            c.FillCircle(x, y, r * 0.3f, col);
        } else if (p == "stripes") {
            // The two bands belong to the cell, not to a motif, so one pass draws both. They meet
            // each cell edge between 0.4s and 0.6s, which makes them join into unbroken diagonals
            // when tiled.
            if (i == 0) {
                c.FillPolygon({{0, s * 0.4f}, {s * 0.4f, 0}, {s * 0.6f, 0}, {0, s * 0.6f}}, col);
                c.FillPolygon({{s * 0.4f, s}, {s, s * 0.4f}, {s, s * 0.6f}, {s * 0.6f, s}}, col);
            }
        } else if (p == "scales") {
            c.StrokeCircle(x, y, r * 1.6f, 2.0f, col);
        } else {
            // Reached by the default name "dots" and by any name not matched above.
            c.FillCircle(x, y, r, col);
        }
    }
    return c.Take();
}

engine::Bitmap ThemeArt::Tile(const ThemeStyle& style) {
    ArtCanvas c(kCanvasWidth, kCanvasHeight);
    c.Tile(PatternCell(style));
    return c.Take();
}

// Depth comes from draw order alone, so moving a call changes what covers what. Shapes filled with
// style.top pass for holes that show the backdrop. A decoration name without a branch draws
// nothing, and the fade still runs.
engine::Bitmap ThemeArt::Top(const ThemeStyle& style) {
    ArtCanvas c(kCanvasWidth, kTopHeight);
    const float w = static_cast<float>(kCanvasWidth);
    const float h = static_cast<float>(kTopHeight);
    const ArtColor deco = Col(style.decorationColor);
    const ArtColor accent = Col(style.accentColor);
    const ArtColor soft = deco.WithAlpha(deco.a * 0.55f);
    const std::string& d = style.decoration;
    if (d == "clouds") {
        c.FillCircle(w * 0.82f, h * 0.3f, 70, accent);
        c.FillCircle(w * 0.82f, h * 0.3f, 92, accent.WithAlpha(0.25f));
        Cloud(c, w * 0.2f, h * 0.42f, 70, deco);
        Cloud(c, w * 0.62f, h * 0.58f, 52, soft);
        Cloud(c, w * 0.95f, h * 0.72f, 44, soft);
    } else if (d == "moon") {
        c.FillCircle(w * 0.78f, h * 0.32f, 80, accent);
        // A slightly smaller disc in the backdrop's top colour bites into the moon and leaves a
        // crescent.
        c.FillCircle(w * 0.78f + 36, h * 0.32f - 22, 74, Col(style.top));
        for (int i = 0; i < 14; ++i) {
            // The remainders scatter the stars without a random source and keep their centres in
            // the top 85 percent: for i = 3, y is 841 mod 442 = 399.
            const float x = std::fmod(137.0f * static_cast<float>(i) + 60.0f, w);
            const float y = std::fmod(89.0f * static_cast<float>(i * i) + 40.0f, h * 0.85f);
            c.FillStar(x, y, 10.0f + static_cast<float>(i % 3) * 4.0f, 4.0f, 4, 0, deco);
        }
    } else if (d == "bunting") {
        for (int row = 0; row < 2; ++row) {
            const float y0 = h * (0.18f + 0.32f * static_cast<float>(row));
            const float sag = 50.0f;
            for (int i = 0; i < 9; ++i) {
                const float x = w * (static_cast<float>(i) + 0.5f) / 9.0f + static_cast<float>(row) * 30.0f;
                const float t = x / w;
                // A parabola that is 0 at both sides and reaches the full sag of 50 in the middle;
                // at a quarter of the width it is 37.5. The string below uses the same formula, so
                // change both together or the flags come off it.
                const float y = y0 + sag * 4.0f * t * (1.0f - t);
                const ArtColor flag = (i + row) % 2 == 0 ? deco : accent;
                c.FillPolygon({{x - 34, y}, {x + 34, y}, {x, y + 74}}, flag);
            }
            c.FillInside(
                0, y0 - 4, w, y0 + sag + 6,
                [&](float x, float y) {
                    const float t = x / w;
                    return std::fabs(y - (y0 + sag * 4.0f * t * (1.0f - t))) < 2.5f;
                },
                soft);
        }
    } else if (d == "waves") {
        c.FillCircle(w * 0.2f, h * 0.28f, 60, accent);
        // The paler wave goes first because the nearer one, starting lower, must cover its bottom
        // part.
        Wave(c, h * 0.62f, 22, 360, 0.0f, soft);
        Wave(c, h * 0.76f, 18, 280, 1.7f, deco);
    } else if (d == "planet") {
        const float px = w * 0.72f;
        const float py = h * 0.42f;
        // The ring's far half goes behind the planet, its near half in front.
        auto ring = [&](bool nearHalf) {
            c.FillInside(
                px - 200, py - 50, px + 200, py + 50,
                [&](float x, float y) {
                    const float dx = (x - px) / 190.0f;
                    const float dy = (y - py) / 40.0f;
                    const float r = dx * dx + dy * dy;
                    // r is a squared distance, so the inner edge lies at about 0.79 of the outer
                    // radius: roughly 150 pixels across from the centre, which clears the planet's
                    // 110.
                    return r <= 1.0f && r >= 0.62f && (!nearHalf || y > py);
                },
                accent);
        };
        // This pass draws the whole ring; the planet then hides its middle, and the second pass
        // puts back only the part below py.
        ring(false);
        c.FillCircle(px, py, 110, deco);
        c.FillCircle(px - 30, py - 30, 60, ArtColor{1, 1, 1, 0.2f});
        ring(true);
        for (int i = 0; i < 18; ++i) {
            const float x = std::fmod(211.0f * static_cast<float>(i) + 30.0f, w);
            const float y = std::fmod(53.0f * static_cast<float>(i * i) + 20.0f, h * 0.9f);
            c.FillCircle(x, y, 2.0f + static_cast<float>(i % 3), ArtColor{1, 1, 1, 0.85f});
        }
    } else if (d == "pines") {
        for (int i = 0; i < 12; ++i) {
            // Dividing by 11 puts the first of the 12 trees on the left edge; odd trees shift by
            // 20 pixels to break the even spacing.
            const float x = w * static_cast<float>(i) / 11.0f + (i % 2 == 0 ? 0.0f : 20.0f);
            const float th = 150.0f + static_cast<float>((i * 37) % 90);
            const ArtColor col = i % 2 == 0 ? deco : soft;
            for (int k = 0; k < 3; ++k) {
                // Each tier rises by 0.26 of th but is 0.5 of th tall, so neighbouring tiers
                // overlap without gaps while the half width shrinks from 70 to 54 to 38.
                const float yb = h - static_cast<float>(k) * th * 0.26f;
                const float half = 70.0f - static_cast<float>(k) * 16.0f;
                c.FillPolygon({{x - half, yb}, {x + half, yb}, {x, yb - th * 0.5f}}, col);
            }
        }
    } else if (d == "pyramids") {
        c.FillCircle(w * 0.22f, h * 0.3f, 72, accent);
        c.FillPolygon({{w * 0.3f, h}, {w * 0.62f, h * 0.38f}, {w * 0.94f, h}}, deco);
        c.FillPolygon({{w * 0.62f, h * 0.38f}, {w * 0.94f, h}, {w * 0.72f, h}}, soft);
        c.FillPolygon({{w * 0.02f, h}, {w * 0.2f, h * 0.66f}, {w * 0.38f, h}}, soft);
    } else if (d == "skyline") {
        for (int i = 0; i < 14; ++i) {
            const float x = w * static_cast<float>(i) / 14.0f;
            // The remainder varies the heights between 90 and 209: for i = 5, 265 mod 120 is 25,
            // giving 115.
            const float bh = 90.0f + static_cast<float>((i * 53) % 120);
            c.FillRect(x + 4, h - bh, w / 14.0f - 8, bh, soft);
        }
        // A lattice tower in the middle.
        const float cx = w * 0.5f;
        c.FillPolygon({{cx - 90, h}, {cx - 18, h * 0.2f}, {cx + 18, h * 0.2f}, {cx + 90, h}}, deco);
        // Must follow the tower body: it cuts the opening between the legs out of it.
        c.FillPolygon({{cx - 46, h}, {cx, h * 0.72f}, {cx + 46, h}}, Col(style.top));
        c.FillRoundRect(cx - 70, h * 0.62f, 140, 12, 5, deco);
        c.FillRoundRect(cx - 44, h * 0.42f, 88, 10, 5, deco);
        c.FillRoundRect(cx - 4, h * 0.06f, 8, h * 0.16f, 4, deco);
    } else if (d == "houses") {
        for (int i = 0; i < 7; ++i) {
            const float x = w * (static_cast<float>(i) + 0.5f) / 7.0f;
            const float hw = 54.0f + static_cast<float>((i * 17) % 20);
            const float hh = 90.0f + static_cast<float>((i * 29) % 50);
            const ArtColor wall = i % 2 == 0 ? deco : soft;
            c.FillRoundRect(x - hw, h - hh, hw * 2, hh, 6, wall);
            // The roof overhangs the walls by 12 on each side and starts 2 pixels below their top,
            // so no seam shows.
            c.FillPolygon({{x - hw - 12, h - hh + 2}, {x, h - hh - 70}, {x + hw + 12, h - hh + 2}}, accent);
            c.FillRoundRect(x - 14, h - hh + 26, 28, 28, 4, Col(style.top));
        }
    } else if (d == "snow") {
        Cloud(c, w * 0.15f, h * 0.22f, 46, soft);
        Cloud(c, w * 0.75f, h * 0.3f, 56, soft);
        for (int i = 0; i < 10; ++i) {
            const float x = w * (static_cast<float>(i) + 0.5f) / 10.0f;
            const float y = h * 0.58f + 40.0f * std::sin(static_cast<float>(i) * 1.3f);
            c.FillCircle(x, y, 16, i % 2 == 0 ? accent : deco);
        }
        c.FillInside(
            0, h * 0.5f, w, h * 0.66f,
            [&](float x, float y) {
                return std::fabs(y - (h * 0.58f + 40.0f * std::sin(x / w * 9.0f * 1.3f - 0.6f))) < 3;
            },
            ArtColor{0.2f, 0.45f, 0.25f, 0.9f});
    }
    // The decoration melts into the backdrop below it instead of ending at a hard edge.
    engine::Bitmap& bitmap = c.bitmap();
    // With a height of 520 the fade starts at row 322 and covers 198 rows.
    const int fadeFrom = static_cast<int>(h * 0.62f);
    for (int y = fadeFrom; y < bitmap.height; ++y) {
        const float keep =
            1.0f - static_cast<float>(y - fadeFrom) / static_cast<float>(bitmap.height - fadeFrom);
        for (int x = 0; x < bitmap.width; ++x) {
            engine::Rgba8 px = engine::Bitmap::Unpack(bitmap.At(x, y));
            // Squaring makes the fade drop quickly at first and end softly: at row 421 keep is
            // 0.5, so a quarter of the alpha remains. Colour channels stay as they were.
            px.a = static_cast<std::uint8_t>(static_cast<float>(px.a) * keep * keep);
            bitmap.At(x, y) = engine::Bitmap::Pack(px);
        }
    }
    return c.Take();
}

engine::Bitmap ThemeArt::Shop(const ThemeStyle& style) {
    ArtCanvas c(240, 360);
    c.VerticalGradient(Col(style.top), Col(style.bottom));
    ThemeStyle small = style;
    // The preview shrinks the pattern to a third, so a tileSize of 120 becomes 40; the copy leaves
    // the caller's style untouched.
    small.tileSize = std::max(32, style.tileSize / 3);
    const engine::Bitmap cell = PatternCell(small);
    c.Tile(cell);
    const ArtColor deco = Col(style.decorationColor);
    c.FillRoundRect(40, 250, 160, 16, 8, deco.WithAlpha(0.5f));
    for (int i = 0; i < 3; ++i) {
        const float x = 62.0f + static_cast<float>(i) * 58.0f;
        c.FillRoundRect(x, 120, 36, 132, 18, ArtColor{1, 1, 1, 0.28f});
        // Top and height change by the same 20 pixels per tube, so the fills rise from left to
        // right while each ends at 248, just inside the glass bottom at 252.
        c.FillRoundRect(x + 4, 190 - static_cast<float>(i) * 20.0f, 28, 58 + static_cast<float>(i) * 20.0f,
                        14, Col(style.accentColor));
    }
    return c.Take();
}

}  // namespace Orlix
