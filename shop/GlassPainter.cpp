/*
 * Draws the pictures of one tube skin: the glass in front of the liquid, the glass behind it, and
 * the pedestal, lid and faucet. Front and Back turn the shape into a Profile, ask it for the
 * half-width at four heights per pixel row, and let RowHalves convert those into pixel coverage
 * that scales the blended colour. Profile heights count up from the glass's bottom while canvas
 * rows count down, so both painters flip y first. Pedestal, Lid and Faucet skip the profile and
 * stack filled canvas shapes, where later fills cover earlier ones. The functions share no state:
 * each paints its own canvas and hands the bitmap out with Take.
 */
#include "shop/GlassPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "shop/ArtCanvas.h"

namespace Orlix {

namespace {

// Eases from 0 at edge0 to 1 at edge1 with flat ends, so borders blend without a visible kink. The
// edges must differ, since their difference is the divisor. Smooth(2.5, 4, 3.25) has t = 0.5 and
// gives 0.5.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The profile of one glass row: half-widths at each height, from the glass's bottom edge up.
struct Profile {
    // Widths and heights are in canvas pixels. bodyTop and lipBottom are heights above the glass's
    // bottom edge; the Half members are measured from the centre line.
    float w = 0.0f;
    float h = 0.0f;
    float bottomHalf = 0.0f;
    float topHalf = 0.0f;
    float neckHalf = 0.0f;
    bool hasNeck = false;
    float bodyTop = 0.0f;
    float shoulder = 0.0f;
    float lipBottom = 0.0f;
    float lipFlare = 0.0f;
    float lipHeight = 0.0f;
    float rb = 0.0f;
    float base = 0.0f;
    float wall = 0.0f;

    Profile(const TubeSkinShape& s, int layers, float layerHeight) {
        // The caller's layer height replaces the skin's own in a copy, so Height and BodyTopY both
        // work from the same value.
        TubeSkinShape shape = s;
        shape.layerHeight = layerHeight;
        w = s.width;
        h = shape.Height(layers);
        // The wider end always gets the full width w. With w = 100, a taper of 0.8 gives halves of
        // 50 at the bottom and 40 at the top; a taper of 1.25 gives 40 and 50.
        bottomHalf = s.taper < 1.0f ? w / 2.0f : w / 2.0f / std::max(s.taper, 1e-3f);
        topHalf = s.taper < 1.0f ? w / 2.0f * s.taper : w / 2.0f;
        hasNeck = s.shoulder > 0.0f && s.neckWidth > 0.0f;
        // Without a shoulder the neck equals the body's top, so At can use neckHalf for the lip
        // and the opening in either case.
        neckHalf = hasNeck ? s.neckWidth / 2.0f : topHalf;
        bodyTop = shape.BodyTopY(layers);
        shoulder = s.shoulder;
        lipHeight = s.lipHeight;
        lipBottom = h - s.lipHeight;
        lipFlare = s.lipFlare;
        // A corner radius above the half-width would pull the bottom row below zero width.
        rb = std::min(s.bottomRadius, bottomHalf);
        base = s.base;
        wall = s.wall;
    }

    // Half-width at height y, the outline pulled in by `inset` and its bottom at bottomY; `open`
    // leaves the top open (the inside). Negative: nothing at that height.
    float At(float y, float inset, float bottomY, bool open) const {
        // The top sinks by only half the inset. An open profile has no upper limit, so its callers
        // must cap it with the outer shape.
        if (y < bottomY || (!open && y > h - inset * 0.5f)) {
            return -1.0f;
        }
        const float neck = neckHalf - inset;
        float half = 0.0f;
        if (!open && y >= lipBottom) {
            half = neckHalf + lipFlare - inset;
            // Corner radius of the lip: at most half its height, so the two roundings do not
            // overlap, and at least 1. A lip 12 high with a flare of 3 gets min(6, 5) = 5.
            const float lr = std::max(1.0f, std::min(lipHeight / 2.0f, lipFlare + 2.0f));
            const float top = h - inset * 0.5f - lr;
            if (y > top) {
                // Quarter circle: d = 0 removes nothing, d = lr removes the full radius. Capping d
                // at lr keeps the root's argument from going negative.
                const float d = std::min(y - top, lr);
                half -= lr - std::sqrt(lr * lr - d * d);
            }
            const float bottom = lipBottom + lr;
            if (y < bottom) {
                const float d = std::min(bottom - y, lr);
                half -= lr - std::sqrt(lr * lr - d * d);
            }
            // The rounding may eat the flare but never cuts into the neck, so the lip stays joined
            // to the glass below.
            half = std::max(half, neck);
        } else if (hasNeck && y >= bodyTop) {
            // S-curve from the body's top half-width to the neck. Halves of 40 and 20 give 30
            // midway; above the shoulder t stays at 1 and the neck runs straight on.
            const float t = Smooth(0.0f, 1.0f, (y - bodyTop) / std::max(shoulder, 1.0f));
            half = (topHalf - inset) + (neck - (topHalf - inset)) * t;
        } else if (open && y >= bodyTop) {
            // The inside goes straight up through the lip, so the flare counts as solid glass and
            // not as opening.
            half = neck;
        } else {
            // Straight wall between bottom and top. Subtracting the inset once shifts the whole
            // line inwards and keeps its slope.
            const float t = std::clamp(y / std::max(bodyTop, 1.0f), 0.0f, 1.0f);
            half = (bottomHalf - inset) + (topHalf - bottomHalf) * t;
        }
        // The radius shrinks with the inset so the inner curve follows the outer one. With rb = 20
        // and inset = 4, r is 16: the lowest point loses 16 of its half-width, and a point 16
        // higher loses nothing.
        const float r = std::max(0.0f, rb - inset);
        const float dy = y - bottomY;
        if (r > 0.0f && dy < r) {
            const float k = r - dy;
            half -= r - std::sqrt(std::max(0.0f, r * r - k * k));
        }
        return half;
    }
};

// Share of the pixel column [x - 0.5, x + 0.5] inside [-half, half].
float Overlap(float x, float half) {
    // This also takes in At's -1 for heights outside the glass, which therefore count as empty.
    if (half <= 0.0f) {
        return 0.0f;
    }
    // Both sides are clipped, so shapes thinner than a pixel work too: x = 10 with half = 10.2
    // gives 0.7, and x = 0 with half = 0.3 gives 0.6.
    return std::max(0.0f, std::min(x + 0.5f, half) - std::max(x - 0.5f, -half));
}

// Coverage of one pixel by a profile, from four sub-rows.
struct RowHalves {
    std::array<float, 4> v{};
    // Horizontal coverage is exact per sub-row, and averaging the four smooths the vertical edges.
    // If two sub-rows span the pixel and two are empty, the result is 0.5.
    float Cover(float x) const {
        float c = 0.0f;
        for (float half : v) {
            c += Overlap(x, half);
        }
        return c / 4.0f;
    }
    // Empty sub-rows enter as -1, so the mean can be negative; callers raise it to at least 1
    // before dividing by it.
    float Mean() const { return (v[0] + v[1] + v[2] + v[3]) / 4.0f; }
};

// Etched decoration on the glass, 0 … 1 at a point of the inside (x from the centre, y up).
float PatternAt(const std::string& pattern, float x, float y) {
    if (pattern == "dots") {
        // Signed distance to the nearest dot column, at x = 0, 18, 36 and mirrored to the left.
        // fabs keeps fmod's argument positive, as the added 1000 does for y.
        const float gx = std::fmod(std::fabs(x) + 9.0f, 18.0f) - 9.0f;
        const float gy = std::fmod(y + 1000.0f, 22.0f) - 11.0f;
        return 1.0f - Smooth(2.5f, 4.0f, std::hypot(gx, gy));
    }
    if (pattern == "stripes") {
        // Lines of equal s lean because y is mixed into x. Each 26-pixel period is fully lit from
        // 1.5 to 5 and dark from 6.5 on.
        const float s = std::fmod(x + y * 0.6f + 1000.0f, 26.0f);
        return Smooth(0.0f, 1.5f, s) * (1.0f - Smooth(5.0f, 6.5f, s));
    }
    if (pattern == "rings") {
        // One ring per 48 pixels of height; since 1000 leaves a remainder of 40, the first one
        // above the bottom starts at y = 8.
        const float s = std::fmod(y + 1000.0f, 48.0f);
        return Smooth(0.0f, 1.5f, s) * (1.0f - Smooth(3.0f, 4.5f, s));
    }
    if (pattern == "diamonds") {
        const float gx = std::fmod(std::fabs(x) + 10.0f, 20.0f) - 10.0f;
        const float gy = std::fmod(y + 1000.0f, 28.0f) - 14.0f;
        // Adding the scaled distances gives a rhombus about 5 wide and 7 high from its centre,
        // softened between 0.85 and 1.05.
        const float d = std::fabs(gx) / 5.0f + std::fabs(gy) / 7.0f;
        return 1.0f - Smooth(0.85f, 1.05f, d);
    }
    // An unknown pattern name simply leaves the glass undecorated.
    return 0.0f;
}

}  // namespace

// Paints row by row from the top. Within a pixel the order matters: tint, pattern, rim, dark
// outline, gloss, then the extra light on the lip, each blended over the last.
engine::Bitmap GlassPainter::Front(const TubeSkinShape& shape, int layers, float layerHeight) {
    const Profile p(shape, layers, layerHeight);
    const int bw = static_cast<int>(std::ceil(p.w + 2.0f * p.lipFlare + 2.0f));
    const int bh = static_cast<int>(std::ceil(p.h));
    ArtCanvas canvas(static_cast<int>(std::ceil(p.w)), bh);
    (void)bw;
    const ArtColor tint = ArtColor::From(shape.tint);
    const ArtColor white{1.0f, 1.0f, 1.0f, 1.0f};
    const ArtColor rimColor = white.Mix(tint, 0.4f);
    const ArtColor edgeColor{tint.r * 0.30f, tint.g * 0.34f, tint.b * 0.42f, 1.0f};
    const float cx = static_cast<float>(canvas.width()) / 2.0f;
    const float innerBottom = p.base;
    for (int py = 0; py < bh; ++py) {
        RowHalves outer;
        RowHalves edge;
        RowHalves inner;
        for (int s = 0; s < 4; ++s) {
            // Sub-row centres, flipped to count upwards: with p.h = 200, the first sample of row 0
            // lies at 199.875.
            const float y = p.h - (static_cast<float>(py) + (static_cast<float>(s) + 0.5f) / 4.0f);
            outer.v[static_cast<std::size_t>(s)] = p.At(y, 0.0f, 0.0f, false);
            // The same outline pulled in by 1.7 pixels; what lies between it and the outer shape
            // becomes the dark contour.
            edge.v[static_cast<std::size_t>(s)] = p.At(y, 1.7f, 1.7f, false);
            inner.v[static_cast<std::size_t>(s)] = p.At(y, p.wall, innerBottom, true);
        }
        const float y = p.h - (static_cast<float>(py) + 0.5f);
        // The floor of 1 keeps the divisions below valid in rows that are empty or nearly so.
        const float outerHalf = std::max(outer.Mean(), 1.0f);
        const float innerHalf = std::max(inner.Mean(), 1.0f);
        // Highlights fade out towards the bottom curve and the lip.
        const float vertical = Smooth(innerBottom + p.rb * 0.5f, innerBottom + p.rb * 0.5f + 30.0f, y) *
                               (1.0f - Smooth(p.lipBottom - 26.0f, p.lipBottom - 4.0f, y));
        for (int px = 0; px < canvas.width(); ++px) {
            const float x = static_cast<float>(px) + 0.5f - cx;
            const float cOut = outer.Cover(x);
            if (cOut <= 0.0f) {
                continue;
            }
            // The open inside can reach past the outer shape at the top, so both coverages are
            // capped; otherwise rim and outline could turn negative.
            const float cIn = std::min(inner.Cover(x), cOut);
            const float cEdge = std::min(edge.Cover(x), cOut);
            if (cIn > 0.0f) {
                const float e = std::min(1.0f, std::fabs(x) / innerHalf);
                // The sixth power keeps the middle clear and thickens the tint close to the wall:
                // halfway out it adds about 0.003, at the wall the full 0.22.
                const float alpha = shape.glassAlpha + 0.22f * std::pow(e, 6.0f);
                canvas.Blend(px, py, tint, alpha * cIn);
                // The etching keeps 6 pixels clear of the inner floor and 8 of the lip.
                if (!shape.pattern.empty() && y > innerBottom + 6.0f && y < p.lipBottom - 8.0f) {
                    canvas.Blend(px, py, white.WithAlpha(0.16f), PatternAt(shape.pattern, x, y) * cIn);
                }
            }
            const float rim = cOut - cIn;
            if (rim > 0.0f) {
                // The thick glass of the base reads lighter than the thin walls.
                const bool foot = y < innerBottom - 2.0f && std::fabs(x) < outerHalf - p.wall - 1.0f;
                canvas.Blend(px, py, rimColor, (foot ? 0.5f : shape.rimAlpha) * rim);
            }
            const float outline = cOut - cEdge;
            if (outline > 0.0f) {
                canvas.Blend(px, py, edgeColor, 0.7f * outline);
            }
            // Position relative to this row's half-width, so the highlights follow taper and neck.
            // At a half-width of 50 the broad one spans -37 to -15 and the thin one 26 to 35.
            const float nx = x / outerHalf;
            // A broad soft highlight on the left, a thin sharp one on the right.
            const float h1 = Smooth(-0.74f, -0.6f, nx) * (1.0f - Smooth(-0.42f, -0.3f, nx));
            const float h2 = Smooth(0.52f, 0.58f, nx) * (1.0f - Smooth(0.64f, 0.7f, nx));
            const float gloss = (0.5f * h1 + 0.32f * h2) * vertical;
            if (gloss > 0.0f) {
                canvas.Blend(px, py, white, gloss * cOut);
            }
            if (y >= p.lipBottom) {
                canvas.Blend(px, py, white, 0.3f * (cOut - cIn));
            }
        }
    }
    // A small specular glint at the bottom curve.
    const float glintY = p.h - (innerBottom + std::max(10.0f, p.rb * 0.45f));
    // The glint sits on the same side as the broad highlight, at least 10 pixels above the inner
    // floor: rb = 40 lifts it by 18, rb = 10 by the minimum.
    canvas.FillEllipse(cx - p.bottomHalf * 0.45f, glintY, 4.0f, 7.0f, white.WithAlpha(0.45f));
    return canvas.Take();
}

// Samples like Front, but the shape is closed at the top and reaches halfway into the wall and
// into the base, so its edge lies under the front's rim.
engine::Bitmap GlassPainter::Back(const TubeSkinShape& shape, int layers, float layerHeight) {
    const Profile p(shape, layers, layerHeight);
    const int bh = static_cast<int>(std::ceil(p.h));
    ArtCanvas canvas(static_cast<int>(std::ceil(p.w)), bh);
    const ArtColor tint = ArtColor::From(shape.tint);
    const ArtColor deep{tint.r * 0.12f, tint.g * 0.14f, tint.b * 0.2f, 1.0f};
    const float cx = static_cast<float>(canvas.width()) / 2.0f;
    for (int py = 0; py < bh; ++py) {
        RowHalves inner;
        for (int s = 0; s < 4; ++s) {
            const float y = p.h - (static_cast<float>(py) + (static_cast<float>(s) + 0.5f) / 4.0f);
            inner.v[static_cast<std::size_t>(s)] = p.At(y, p.wall * 0.5f, p.base * 0.6f, false);
        }
        const float y = p.h - (static_cast<float>(py) + 0.5f);
        const float innerHalf = std::max(inner.Mean(), 1.0f);
        // Full strength at the base, easing to 0.65 at the top edge.
        const float fadeTop = 1.0f - 0.35f * Smooth(p.base, p.h, y);
        for (int px = 0; px < canvas.width(); ++px) {
            const float x = static_cast<float>(px) + 0.5f - cx;
            const float c = inner.Cover(x);
            if (c <= 0.0f) {
                continue;
            }
            const float e = std::min(1.0f, std::fabs(x) / innerHalf);
            // Darker towards the sides: at full coverage and fadeTop 1, alpha runs from 0.34 in
            // the centre to 0.54 at the wall.
            canvas.Blend(px, py, deep, (0.34f + 0.2f * e * e) * fadeTop * c);
        }
    }
    return canvas.Take();
}

// Sizes below 8 are raised to 8, and the drawing uses the canvas's size, not the arguments. Any
// style other than round or stand becomes a block.
engine::Bitmap GlassPainter::Pedestal(const TubeSkinShape& shape, int width, int height) {
    ArtCanvas canvas(std::max(8, width), std::max(8, height));
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const ArtColor base = ArtColor::From(shape.pedestalColor);
    const ArtColor light = base.Mix({1.0f, 1.0f, 1.0f, 1.0f}, 0.45f);
    const ArtColor dark = base.Mix({0.0f, 0.0f, 0.0f, 1.0f}, 0.4f);
    const std::string& style = shape.pedestal;
    if (style == "round") {
        // The dark ellipse lies lower and is painted first, so only its bottom crescent shows as
        // the disc's side. At h = 100 it ends at row 98, the top face at 81.
        canvas.FillEllipse(w / 2, h * 0.62f, w / 2 - 1, h * 0.36f, dark);
        canvas.FillEllipse(w / 2, h * 0.45f, w / 2 - 1, h * 0.36f, base);
        canvas.FillEllipse(w / 2, h * 0.38f, w / 2 - 8, h * 0.2f, light.WithAlpha(0.55f));
    } else if (style == "stand") {
        canvas.FillRoundRect(2, 0, w - 4, h * 0.32f, h * 0.16f, base);
        canvas.FillRoundRect(6, 2, w - 12, h * 0.1f, h * 0.05f, light.WithAlpha(0.6f));
        // The legs start slightly inside the slab, which ends at 0.32 h, so no gap opens; the
        // crossbar is drawn afterwards and passes in front of them.
        canvas.FillPolygon({{w * 0.2f, h * 0.3f}, {w * 0.3f, h * 0.3f}, {w * 0.16f, h}, {w * 0.06f, h}},
                           dark);
        canvas.FillPolygon({{w * 0.7f, h * 0.3f}, {w * 0.8f, h * 0.3f}, {w * 0.94f, h}, {w * 0.84f, h}},
                           dark);
        canvas.FillRoundRect(w * 0.12f, h * 0.62f, w * 0.76f, h * 0.1f, 3, base);
    } else {
        // Plinth-like blocks: plinth, wood and gold differ in finish.
        canvas.FillRoundRect(0, h * 0.2f, w, h * 0.8f, 8, dark);
        // Covers the dark block down to 0.78 h and leaves the rest as a shaded lower edge.
        canvas.FillRoundRect(0, 0, w, h * 0.78f, 8, base);
        canvas.FillRoundRect(4, 3, w - 8, h * 0.24f, 6, light.WithAlpha(style == "gold" ? 0.8f : 0.5f));
        if (style == "wood") {
            for (int i = 1; i < 4; ++i) {
                // Three grain lines; at h = 50 they start at rows 13, 22 and 31.
                canvas.FillRoundRect(8, h * 0.18f * static_cast<float>(i) + 4, w - 16, 1.6f, 0.8f,
                                     dark.WithAlpha(0.45f));
            }
        }
        if (style == "gold") {
            canvas.FillStar(w / 2, h * 0.45f, 7, 3, 4, 0, {1.0f, 1.0f, 0.9f, 0.9f});
        }
    }
    return canvas.Take();
}

engine::Bitmap GlassPainter::Lid(const TubeSkinShape& shape, int width, int height) {
    ArtCanvas canvas(std::max(8, width), std::max(8, height));
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const ArtColor base = ArtColor::From(shape.lidColor);
    const ArtColor light = base.Mix({1.0f, 1.0f, 1.0f, 1.0f}, 0.55f);
    const ArtColor dark = base.Mix({0.0f, 0.0f, 0.0f, 1.0f}, 0.35f);
    if (shape.lid == "crown") {
        const float bandTop = h * 0.45f;
        // Spikes centred at 10, 30, 50, 70 and 90 percent of the width, each 16 percent wide. They
        // dip one pixel below bandTop, and the band painted next hides the joint.
        for (int i = 0; i < 5; ++i) {
            const float x = w * (0.1f + 0.2f * static_cast<float>(i));
            canvas.FillPolygon({{x - w * 0.08f, bandTop + 1}, {x, 0}, {x + w * 0.08f, bandTop + 1}}, base);
            canvas.FillCircle(x, 2.5f, 2.5f, light);
        }
        canvas.FillRoundRect(0, bandTop, w, h - bandTop, 4, dark);
        canvas.FillRoundRect(0, bandTop, w, (h - bandTop) * 0.6f, 4, base);
        canvas.FillRoundRect(3, bandTop + 1, w - 6, 2.5f, 1.2f, light);
    } else if (shape.lid == "rope") {
        canvas.FillRoundRect(0, 0, w, h, h / 2, dark);
        // Strands lean right by 0.55 h and fill half of each step. Starting at -h and running past
        // w covers both ends. The minimum height of 8 keeps the step positive, which the loop
        // needs to finish.
        for (float x = -h; x < w + h; x += h * 0.7f) {
            canvas.FillPolygon({{x, h}, {x + h * 0.35f, h}, {x + h * 0.9f, 0}, {x + h * 0.55f, 0}}, light);
        }
    } else {
        canvas.FillRoundRect(0, 0, w, h, h / 2.5f, dark);
        // The lighter layer stops at three quarters of the height, leaving a dark lower edge.
        canvas.FillRoundRect(0, 0, w, h * 0.75f, h / 2.5f, base);
        canvas.FillRoundRect(4, h * 0.12f, w - 8, h * 0.22f, h * 0.11f, light.WithAlpha(0.85f));
    }
    return canvas.Take();
}

// The size is fixed and only the colour comes from the skin. Order matters: the spout covers the
// pipe's right part, the dark stem overlaps the pipe by two rows, and the handle then hides the
// stem's top.
engine::Bitmap GlassPainter::Faucet(const TubeSkinShape& shape) {
    ArtCanvas canvas(34, 30);
    const ArtColor base = ArtColor::From(shape.faucetColor);
    const ArtColor light = base.Mix({1.0f, 1.0f, 1.0f, 1.0f}, 0.6f);
    const ArtColor dark = base.Mix({0.0f, 0.0f, 0.0f, 1.0f}, 0.4f);
    canvas.FillRoundRect(0, 12, 26, 9, 4, dark);
    canvas.FillRoundRect(0, 12, 26, 6, 3, base);
    canvas.FillRoundRect(20, 14, 9, 15, 4, base);
    canvas.FillRoundRect(12, 4, 4, 10, 2, dark);
    canvas.FillRoundRect(5, 0, 18, 6, 3, base);
    canvas.FillRoundRect(7, 1, 12, 2, 1, light);
    canvas.FillRoundRect(2, 13, 20, 2, 1, light.WithAlpha(0.8f));
    return canvas.Take();
}

}  // namespace Orlix
