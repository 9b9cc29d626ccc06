/*
 * Draws the interface icons in code and dresses existing GameObjects with sprites chosen by name.
 * An icon is a shape function that IconRecipe runs twice over one canvas, shadow first, and
 * EnsureArt registers these recipes with CosmeticsArt under the names that the dressing calls
 * later use. The Dress functions restyle the Image an object already has, skip that step when it
 * has none, and add children for parts that need a picture or label of their own. AddTextShadow
 * puts a second label beneath a text and gives it a TextShadow, whose LateUpdate copies later
 * changes of the text into it.
 */
#include "scene/UiStyle.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasSize.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "l10n/LocalizationStore.h"
#include "shop/ArtCanvas.h"
#include "shop/CosmeticsArt.h"

namespace Orlix::scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::widgets::Child;

constexpr float kPi = std::numbers::pi_v<float>;

// Icons are drawn at this many pixels a side and shown at about half that, so they stay crisp on a
// large window.
constexpr int kIconSide = 160;

// Channels are narrowed to 8 bits without clamping, so keep them within 0 to 255: 256 would wrap
// round to 0.
ArtColor Rgb(int r, int g, int b, int a = 255) {
    return ArtColor::From(
        {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)});
}

const ArtColor kIconShadow = Rgb(10, 30, 80, 110);
const ArtColor kIconWhite = Rgb(255, 255, 255);

// Draws one icon shape twice: a soft dark copy a few pixels down, then the shape itself.
using IconShape = std::function<void(ArtCanvas&, float dx, float dy, bool isShadow)>;

// The shape is captured by value, so the recipe can run long after registration. It returns a
// single frame. The second pass always gets a zero offset, and several shapes rely on that by
// using fixed coordinates once the shadow is dealt with.
CosmeticsArt::Recipe IconRecipe(IconShape shape) {
    return [shape] {
        ArtCanvas c(kIconSide, kIconSide);
        // The shadow has to come first so that the shape covers it and only the lower edge shows.
        // Six bitmap pixels come to about three on screen at the half size icons are shown at.
        shape(c, 0.0f, 6.0f, true);
        shape(c, 0.0f, 0.0f, false);
        std::vector<engine::Bitmap> frames;
        frames.push_back(c.Take());
        return frames;
    };
}

// Angle of (x, y) around (cx, cy) in degrees, 0 to the right, growing clockwise on screen
// (y points down in the bitmap), in [0, 360).
float AngleDegrees(float x, float y, float cx, float cy) {
    // atan2 gives -180 to 180, so the negative half is moved up a full turn. A point straight
    // above the centre has y - cy below zero, gives -90 and comes out as 270.
    float a = std::atan2(y - cy, x - cx) * 180.0f / kPi;
    return a < 0.0f ? a + 360.0f : a;
}

// The reverse of AngleDegrees, with the same clockwise sense: 270 gives the point `radius` above
// the centre. Angles past 360 are fine here, as sine and cosine repeat, and FillArc counts on this
// for its `to` end.
ArtPoint Polar(float cx, float cy, float radius, float degrees) {
    const float r = degrees * kPi / 180.0f;
    return {cx + radius * std::cos(r), cy + radius * std::sin(r)};
}

// A ring band between two angles (clockwise on screen from `from` to `to`).
void FillArc(ArtCanvas& c, float cx, float cy, float radius, float width, float from, float to,
             const ArtColor& colour) {
    // `radius` runs along the middle of the band: radius 44 with width 20 paints from 34 to 54.
    const float outer = radius + width * 0.5f;
    const float inner = radius - width * 0.5f;
    c.FillInside(
        cx - outer, cy - outer, cx + outer, cy + outer,
        [=](float x, float y) {
            const float d = std::hypot(x - cx, y - cy);
            if (d < inner || d > outer) {
                return false;
            }
            // Measuring from `from` lets an arc run across 0 degrees with `to` above 360. For 330
            // to 610, a point at 10 gives -320, then 40, which is within the 280 degree span and
            // is painted; a point at 300 gives -30, then 330, and stays clear. Only one turn is
            // added back, so keep `from` within 0 to 360 and `to` no smaller than `from`.
            float a = AngleDegrees(x, y, cx, cy) - from;
            a = a < 0.0f ? a + 360.0f : a;
            return a <= to - from;
        },
        colour);
    // Round ends.
    for (float end : {from, to}) {
        // Each cap is a disc centred on the middle of the band, so it reaches half the width past
        // the given angle. Leave room for that when sizing a gap.
        const ArtPoint p = Polar(cx, cy, radius, end);
        c.FillCircle(p.x, p.y, width * 0.5f, colour);
    }
}

// A thick line with round ends.
void FillStroke(ArtCanvas& c, ArtPoint a, ArtPoint b, float width, const ArtColor& colour) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    // The floor keeps the division below defined when both points coincide. The quad then has no
    // area, and the two end discs leave a round dot.
    const float len = std::max(std::hypot(dx, dy), 0.001f);
    // (nx, ny) is the line's normal scaled to half the width. From (0, 0) to (10, 0) at width 4 it
    // is (0, 2), so the quad's corners lie at y 2 and y -2.
    const float nx = -dy / len * width * 0.5f;
    const float ny = dx / len * width * 0.5f;
    c.FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
                  colour);
    c.FillCircle(a.x, a.y, width * 0.5f, colour);
    c.FillCircle(b.x, b.y, width * 0.5f, colour);
}

// Thick round-ended strokes through `points` in order.
void FillPolyline(ArtCanvas& c, std::initializer_list<ArtPoint> points, float width, const ArtColor& colour) {
    // Walks neighbouring pairs, so five points make four strokes and a single point draws nothing.
    // The round ends of two strokes meet on their shared point, which rounds the joint without
    // extra work.
    for (auto a = points.begin(), b = a + 1; a != points.end() && b != points.end(); ++a, ++b) {
        FillStroke(c, *a, *b, width, colour);
    }
}

// Lets one piece of shape code serve both passes. Details that lie wholly inside an outline are
// skipped in the shadow pass instead, since the outline already gives the shadow its shape.
ArtColor Pick(bool isShadow, const ArtColor& colour) {
    return isShadow ? kIconShadow : colour;
}

void RestartIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    const ArtColor col = Pick(isShadow, kIconWhite);
    const float cx = 80 + dx;
    const float cy = 84 + dy;
    const float radius = 44;
    // A ring open at the top right, drawn clockwise from the gap; its arrowhead at the far end
    // points on round, into the gap.
    const float from = 330.0f;
    // 610 is 250 after one full turn, so the open gap runs from 250 to 330 degrees.
    const float to = from + 280.0f;
    FillArc(c, cx, cy, radius, 20, from, to, col);
    const float t = to * kPi / 180.0f;
    const ArtPoint end = Polar(cx, cy, radius, to);
    // `along` is the direction of clockwise travel at the end of the arc and `out` points away
    // from the centre. The tip sits 34 ahead on the tangent, about 38 degrees further round at
    // 288, which stays short of the ring's start at 330. The base corners are 4 behind the end so
    // that the head overlaps the band.
    const ArtPoint along{-std::sin(t), std::cos(t)};
    const ArtPoint out{std::cos(t), std::sin(t)};
    c.FillPolygon({{end.x + along.x * 34, end.y + along.y * 34},
                   {end.x + out.x * 28 - along.x * 4, end.y + out.y * 28 - along.y * 4},
                   {end.x - out.x * 28 - along.x * 4, end.y - out.y * 28 - along.y * 4}},
                  col);
}

void SettingsIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    const ArtColor col = Pick(isShadow, kIconWhite);
    const float cx = 80 + dx;
    const float cy = 80 + dy;
    const float outer = 62;
    const float body = 48;
    const float hole = 20;
    c.FillInside(
        cx - outer, cy - outer, cx + outer, cy + outer,
        [=](float x, float y) {
            // Three zones by distance: nothing inside 20 or beyond 62, a solid ring from 20 to 48,
            // and from there outwards only the teeth.
            const float d = std::hypot(x - cx, y - cy);
            if (d < hole || d > outer) {
                return false;
            }
            if (d <= body) {
                return true;
            }
            // Eight teeth, each a third of its 45 degree sector wider at the root.
            const float a = std::fmod(AngleDegrees(x, y, cx, cy) + 22.5f, 45.0f) - 22.5f;
            // `a` is the signed angle to the nearest tooth's centre line: 350 degrees becomes
            // 372.5, then 12.5 after the remainder, then -10. The allowed half width falls from 12
            // degrees at radius 48 to 7.1 at radius 62, so that point is painted only out to a
            // radius of about 53.7, which tapers the tooth.
            const float half = 12.0f - (d - body) * 0.35f;
            return std::abs(a) <= half;
        },
        col);
}

void UndoIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    const ArtColor col = Pick(isShadow, kIconWhite);
    // A hook: a bar from the arrowhead to the right, a half turn down, a bar back.
    const float y0 = 56 + dy;
    const float r = 30;
    const float cx = 94 + dx;
    FillStroke(c, {56 + dx, y0}, {cx, y0}, 20, col);
    // 270 to 450 goes from the top through the right to the bottom. With the centre r below the
    // upper bar, the arc starts at y0 and ends at y0 + 2 * r, exactly where the two bars lie;
    // change r and all three move together.
    FillArc(c, cx, y0 + r, r, 20, 270.0f, 450.0f - 0.01f, col);
    FillStroke(c, {cx, y0 + 2 * r}, {62 + dx, y0 + 2 * r}, 20, col);
    // The base of the head is at x 62 while the upper bar starts at 56, so the two overlap and no
    // seam shows.
    c.FillPolygon({{18 + dx, y0}, {62 + dx, y0 - 32}, {62 + dx, y0 + 32}}, col);
}

void BackIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    const ArtColor col = Pick(isShadow, kIconWhite);
    FillStroke(c, {60 + dx, 80 + dy}, {126 + dx, 80 + dy}, 24, col);
    c.FillPolygon({{20 + dx, 80 + dy}, {74 + dx, 34 + dy}, {74 + dx, 126 + dy}}, col);
}

void AddTubeIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    // A glass tube half full of liquid, and a green "+" disc at its upper right.
    const float x = 40 + dx;
    const float y = 22 + dy;
    const float w = 50;
    const float h = 120;
    c.FillRoundRect(x, y, w, h, w * 0.5f, Pick(isShadow, kIconWhite));
    if (!isShadow) {
        // Everything in here is inset by 8, which leaves the white shape beneath visible as the
        // wall of the glass.
        c.FillRoundRect(x + 8, y + 8, w - 16, h - 16, (w - 16) * 0.5f, Rgb(120, 170, 235));
        c.FillRoundRect(x + 8, y + 58, w - 16, h - 66, (w - 16) * 0.5f, Rgb(255, 120, 90));
        // The liquid's rectangle has corners of radius 17, so its top would look domed. This
        // straight strip covers the upper 14 pixels at full width and gives it a flat, lighter
        // surface.
        c.FillRect(x + 8, y + 58, w - 16, 14, Rgb(255, 150, 120));
        c.FillRoundRect(x + 12, y + 14, 7, 40, 3.5f, Rgb(255, 255, 255, 170));
    }
    const float px = 112 + dx;
    const float py = 52 + dy;
    // The white disc of 34 under the green one of 28 leaves a rim 6 wide, which also parts the
    // sign from the tube it overlaps.
    c.FillCircle(px, py, 34, Pick(isShadow, kIconWhite));
    if (!isShadow) {
        c.FillCircle(px, py, 28, Rgb(60, 190, 70));
        c.FillRoundRect(px - 17, py - 5, 34, 10, 4, kIconWhite);
        c.FillRoundRect(px - 5, py - 17, 10, 34, 4, kIconWhite);
    }
}

void HintIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    // A light bulb: a glowing glass, its neck and screw base, and short rays.
    const float cx = 80 + dx;
    const float cy = 66 + dy;
    if (!isShadow) {
        // The angles mirror each other about 270, straight up. The rays start at radius 56, clear
        // of the glass at 42, and exist only in the coloured pass, so they cast no shadow.
        for (float a : {200.0f, 245.0f, 295.0f, 340.0f}) {
            FillStroke(c, Polar(cx, cy, 56, a), Polar(cx, cy, 70, a), 9, Rgb(255, 240, 150));
        }
    }
    c.FillCircle(cx, cy, 42, Pick(isShadow, Rgb(255, 214, 64)));
    // The neck starts 26 below the centre, where the glass is still about 33 wide to each side, so
    // its upper corners at 28 are hidden inside the disc.
    c.FillPolygon({{cx - 28, cy + 26}, {cx + 28, cy + 26}, {cx + 18, cy + 62}, {cx - 18, cy + 62}},
                  Pick(isShadow, Rgb(255, 214, 64)));
    if (!isShadow) {
        c.FillCircle(cx, cy, 32, Rgb(255, 236, 130));
        c.FillCircle(cx - 14, cy - 14, 10, Rgb(255, 255, 240));
    }
    c.FillRoundRect(cx - 20, cy + 62, 40, 12, 5, Pick(isShadow, Rgb(220, 226, 240)));
    c.FillRoundRect(cx - 18, cy + 76, 36, 12, 5, Pick(isShadow, Rgb(190, 198, 220)));
    c.FillRoundRect(cx - 10, cy + 89, 20, 8, 4, Pick(isShadow, Rgb(160, 168, 190)));
}

void ShopIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    // A shopping bag with a handle loop.
    const float x = 30 + dx;
    const float y = 54 + dy;
    // The upper half of a ring, drawn before the bag so that the bag's top edge covers its round
    // ends.
    FillArc(c, 80 + dx, y + 4, 26, 12, 180.0f, 360.0f, Pick(isShadow, kIconWhite));
    c.FillRoundRect(x, y, 100, 88, 16, Pick(isShadow, kIconWhite));
    if (!isShadow) {
        c.FillRoundRect(x + 8, y + 8, 84, 72, 11, Rgb(255, 150, 60));
        c.FillRoundRect(x + 8, y + 8, 84, 22, 11, Rgb(255, 190, 100));
        c.FillCircle(60 + dx, y + 26, 6, kIconWhite);
        c.FillCircle(100 + dx, y + 26, 6, kIconWhite);
    }
}

void HeartIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    if (isShadow) {
        c.FillHeart(80 + dx, 82 + dy, 66, kIconShadow);
        return;
    }
    // From here on dx and dy are left out, which is right only while IconRecipe draws the coloured
    // pass at offset zero. The same holds for the other shapes that return early after their
    // shadow.
    c.FillHeart(80, 82, 66, kIconWhite);
    // Smaller by 10 and 2 lower than the white heart, so the white remains as a border.
    c.FillHeart(80, 84, 56, Rgb(235, 50, 80));
    c.FillEllipse(58, 62, 14, 9, Rgb(255, 255, 255, 150));
}

void CoinIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    if (isShadow) {
        c.FillCircle(80 + dx, 80 + dy, 64, kIconShadow);
        return;
    }
    // Discs go from largest to smallest, each covering the middle of the last, so the order
    // matters. The second is also moved up by 2: the first spans 16 to 144 and the second 20 to
    // 136, leaving a dark edge of 4 above and 8 below that reads as thickness.
    c.FillCircle(80, 80, 64, Rgb(176, 106, 10));
    c.FillCircle(80, 78, 58, Rgb(250, 190, 40));
    c.FillCircle(80, 78, 44, Rgb(226, 150, 20));
    c.FillCircle(80, 76, 40, Rgb(255, 208, 64));
    c.FillStar(80, 76, 26, 11, 5, 0.0f, Rgb(255, 240, 160));
    c.FillEllipse(56, 50, 14, 8, Rgb(255, 255, 255, 140));
}

void ArrowIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    // A fat arrow pointing up and to the right, at the button it suggests.
    const ArtColor col = Pick(isShadow, Rgb(255, 230, 90));
    // The dark arrow is the outline. Its stroke is 28 wide against 18 for the yellow one drawn
    // over it, which leaves 5 on either side.
    FillStroke(c, {40 + dx, 120 + dy}, {100 + dx, 60 + dy}, 28, Pick(isShadow, Rgb(140, 90, 0)));
    c.FillPolygon({{136 + dx, 24 + dy}, {126 + dx, 100 + dy}, {60 + dx, 34 + dy}},
                  Pick(isShadow, Rgb(140, 90, 0)));
    if (!isShadow) {
        FillStroke(c, {40, 120}, {100, 60}, 18, col);
        c.FillPolygon({{128, 32}, {121, 88}, {72, 39}}, col);
    }
}

void StarIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    if (isShadow) {
        c.FillStar(80 + dx, 84 + dy, 74, 32, 5, 0.0f, kIconShadow);
        return;
    }
    // The first star is the dark outline, the second the face, and the third a highlight moved up
    // and to the left.
    c.FillStar(80, 84, 74, 32, 5, 0.0f, Rgb(200, 120, 10));
    c.FillStar(80, 84, 64, 27, 5, 0.0f, Rgb(255, 206, 50));
    c.FillStar(76, 78, 36, 15, 5, 0.0f, Rgb(255, 236, 140));
}

void SoundIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    const ArtColor col = Pick(isShadow, kIconWhite);
    c.FillRoundRect(26 + dx, 60 + dy, 30, 40, 6, col);
    c.FillPolygon({{50 + dx, 62 + dy}, {88 + dx, 30 + dy}, {88 + dx, 130 + dy}, {50 + dx, 98 + dy}}, col);
    // 300 to 420 passes through 0, so the wave opens to the right, 60 degrees above and below the
    // level. The outer wave uses 55 each way about the same centre.
    FillArc(c, 92 + dx, 80 + dy, 22, 10, 300, 420, col);
    FillArc(c, 92 + dx, 80 + dy, 44, 10, 305, 415, col);
}

void VibrateIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    const ArtColor col = Pick(isShadow, kIconWhite);
    c.FillRoundRect(56 + dx, 26 + dy, 48, 108, 12, col);
    if (!isShadow) {
        c.FillRoundRect(64, 38, 32, 80, 6, Rgb(90, 150, 230));
    }
    for (float side : {-1.0f, 1.0f}) {
        // `side` mirrors one zigzag to both edges: x is 36 or 124 and the outer points 28 or 132,
        // clear of the body that spans 56 to 104.
        const float x = 80 + side * 44 + dx;
        const float out = x + side * 8;
        FillPolyline(c, {{x, 50 + dy}, {out, 65 + dy}, {x, 80 + dy}, {out, 95 + dy}, {x, 110 + dy}}, 8, col);
    }
}

void CrossIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    const ArtColor col = Pick(isShadow, Rgb(235, 60, 60));
    FillStroke(c, {30 + dx, 30 + dy}, {130 + dx, 130 + dy}, 22, col);
    FillStroke(c, {130 + dx, 30 + dy}, {30 + dx, 130 + dy}, 22, col);
}

void GiftIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    if (isShadow) {
        c.FillRoundRect(22 + dx, 56 + dy, 116, 90, 10, kIconShadow);
        return;
    }
    c.FillRoundRect(22, 62, 116, 82, 10, Rgb(220, 60, 110));
    c.FillRoundRect(14, 46, 132, 30, 8, Rgb(245, 90, 140));
    // The ribbon runs from the lid's top at 46 to the bottom of the box at 144, so it must be
    // drawn after both.
    c.FillRect(70, 46, 20, 98, Rgb(255, 214, 70));
    c.FillEllipse(60, 36, 22, 14, Rgb(255, 214, 70));
    c.FillEllipse(100, 36, 22, 14, Rgb(255, 214, 70));
    c.FillCircle(80, 42, 10, Rgb(240, 170, 30));
    c.FillEllipse(40, 56, 14, 5, Rgb(255, 255, 255, 120));
}

void CrownIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    const ArtColor col = Pick(isShadow, Rgb(255, 200, 40));
    c.FillPolygon({{20 + dx, 120 + dy},
                   {20 + dx, 50 + dy},
                   {52 + dx, 82 + dy},
                   {80 + dx, 30 + dy},
                   {108 + dx, 82 + dy},
                   {140 + dx, 50 + dy},
                   {140 + dx, 120 + dy}},
                  col);
    // The band begins at 116, above the polygon's lower edge at 120, so that the two join.
    c.FillRoundRect(20 + dx, 116 + dy, 120, 20, 6, col);
    if (!isShadow) {
        for (float x : {20.0f, 80.0f, 140.0f}) {
            // These heights repeat the polygon's three tips, 30 in the middle and 50 at the sides.
            // Move a tip and its ball has to be moved here too.
            c.FillCircle(x, x == 80.0f ? 30.0f : 50.0f, 9, Rgb(255, 240, 150));
        }
        c.FillCircle(80, 100, 9, Rgb(230, 60, 90));
    }
}

void MailIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    const ArtColor col = Pick(isShadow, kIconWhite);
    c.FillRoundRect(22 + dx, 40 + dy, 116, 80, 10, col);
    if (!isShadow) {
        FillPolyline(c, {{30, 48}, {80, 88}, {130, 48}}, 8, Rgb(90, 150, 230));
    }
}

void ShieldIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    const ArtColor col = Pick(isShadow, kIconWhite);
    c.FillPolygon({{80 + dx, 20 + dy},
                   {132 + dx, 40 + dy},
                   {126 + dx, 96 + dy},
                   {80 + dx, 140 + dy},
                   {34 + dx, 96 + dy},
                   {28 + dx, 40 + dy}},
                  col);
    if (!isShadow) {
        FillPolyline(c, {{56, 80}, {74, 98}, {106, 60}}, 12, Rgb(60, 180, 100));
    }
}

void GlobeIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    const ArtColor col = Pick(isShadow, kIconWhite);
    c.StrokeCircle(80 + dx, 80 + dy, 54, 10, col);
    c.FillRect(26 + dx, 76 + dy, 108, 8, col);
    FillArc(c, 80 + dx, 80 + dy, 54, 8, 240, 300, col);
    c.FillEllipse(80 + dx, 80 + dy, 8, 54, col);
    FillStroke(c, {80 + dx, 26 + dy}, {80 + dx, 134 + dy}, 8, col);
}

void TicketIcon(ArtCanvas& c, float dx, float dy, bool isShadow) {
    const ArtColor col = Pick(isShadow, kIconWhite);
    c.FillRoundRect(18 + dx, 46 + dy, 124, 68, 10, col);
    if (!isShadow) {
        c.FillRect(54, 54, 6, 52, Rgb(90, 150, 230));
        c.FillStar(100, 80, 20, 9, 5, 0.0f, Rgb(255, 190, 40));
    }
}

void Register(const char* name, IconShape shape) {
    // The first recipe under a name wins. This makes repeated EnsureArt calls harmless and keeps
    // any recipe that was registered earlier under the same name.
    if (!CosmeticsArt::HasRecipe(name)) {
        CosmeticsArt::Register(name, IconRecipe(std::move(shape)));
    }
}

const char* FaceSprite(ButtonLook look) {
    switch (look) {
        case ButtonLook::Round:
            return "ui_btn_round";
        case ButtonLook::Aid:
            return "ui_btn_aid";
        case ButtonLook::Next:
            return "ui_btn_green";
        case ButtonLook::Popup:
            return "ui_btn_popup";
        case ButtonLook::PopupGreen:
            return "ui_btn_popup_green";
        case ButtonLook::Close:
            return "ui_btn_close";
        case ButtonLook::Bar:
            return "ui_bar";
    }
    // Reached only by a value outside the cases above. The switch has no default, so compilers can
    // warn when a new look is added without a sprite.
    return "ui_btn_popup";
}

// A picture that takes no taps, its aspect kept.
engine::Image* Picture(GameObject* parent, const std::string& name, Vector2 at, Vector2 size,
                       const char* sprite) {
    // The qualified name matters: this calls the engine's helper, whose result is then adjusted,
    // and not this function itself.
    engine::Image* image = engine::widgets::Picture(parent, name, at, size, sprite);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// A plain colour over the rectangle that lets taps through to what lies under it.
engine::Image* Shade(GameObject* parent, const std::string& name, Vector2 size, Color colour) {
    engine::Image* image = engine::widgets::Panel(parent, name, {0, 0}, size, colour);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

// A new icon needs two entries: a Register line, and its name in one of the loops below. The loops
// must stay after the registrations, as Ensure is given nothing but the name.
void UiStyle::EnsureArt() {
    Register(icon::kRestart, RestartIcon);
    Register(icon::kSettings, SettingsIcon);
    Register(icon::kUndo, UndoIcon);
    Register(icon::kBack, BackIcon);
    Register(icon::kAddTube, AddTubeIcon);
    Register(icon::kHint, HintIcon);
    Register(icon::kShop, ShopIcon);
    Register(icon::kHeart, HeartIcon);
    Register(icon::kCoin, CoinIcon);
    Register(icon::kArrow, ArrowIcon);
    Register(icon::kStar, StarIcon);
    Register(icon::kSound, SoundIcon);
    Register(icon::kVibrate, VibrateIcon);
    Register(icon::kCross, CrossIcon);
    Register(icon::kGift, GiftIcon);
    Register(icon::kCrown, CrownIcon);
    Register(icon::kMail, MailIcon);
    Register(icon::kShield, ShieldIcon);
    Register(icon::kGlobe, GlobeIcon);
    Register(icon::kTicket, TicketIcon);
    // The inline coin of prices, and the pictures the skill table names.
    Register("coinSprite", CoinIcon);
    // One shape may stand under several names; each name gets a recipe of its own.
    Register("coinSpriteBig", CoinIcon);
    Register("skill_setting", SettingsIcon);
    Register("skill_undo", UndoIcon);
    Register("skill_hint", HintIcon);
    Register("skill_add_tube", AddTubeIcon);
    Register("skill_restart", RestartIcon);
    for (const char* name : {icon::kRestart, icon::kSettings, icon::kUndo,    icon::kBack,  icon::kAddTube,
                             icon::kHint,    icon::kShop,     icon::kHeart,   icon::kCoin,  icon::kArrow,
                             icon::kStar,    icon::kSound,    icon::kVibrate, icon::kCross, icon::kGift,
                             icon::kCrown,   icon::kMail,     icon::kShield,  icon::kGlobe, icon::kTicket}) {
        CosmeticsArt::Ensure(name);
    }
    for (const char* name : {"coinSprite", "coinSpriteBig", "skill_setting", "skill_undo", "skill_hint",
                             "skill_add_tube", "skill_restart"}) {
        CosmeticsArt::Ensure(name);
    }
}

void UiStyle::DressButton(GameObject* button, Vector2 size, ButtonLook look, const char* iconSprite) {
    auto* face = button->GetComponent<engine::Image>();
    // A button without an Image gets no face, but its icon is still added below.
    if (face != nullptr) {
        face->SetSprite(FaceSprite(look));
        face->SetColor(Color::white());
        // A round face stays round inside a wider rectangle.
        face->SetPreserveAspect(look == ButtonLook::Round || look == ButtonLook::Close);
    }
    if (iconSprite != nullptr) {
        // Seven tenths of the shorter side, so the icon fits whichever way the button is
        // stretched: 200 by 120 gives a square of 84.
        const float side = std::min(size.x, size.y) * 0.7f;
        Picture(button, "Icon", {0, 3}, {side, side}, iconSprite);
    }
}

float UiStyle::LabelSize(ButtonLook look) {
    switch (look) {
        case ButtonLook::Next:
            return 64;
        case ButtonLook::Close:
            return 48;
        case ButtonLook::Popup:
        case ButtonLook::PopupGreen:
            return 44;
        // Round, Aid and Bar end up here.
        default:
            return 40;
    }
}

engine::Text* UiStyle::Badge(GameObject* parent, const std::string& name, Vector2 at, Vector2 size,
                             const std::string& text) {
    GameObject* object = Child(parent, name, at, size);
    auto* disc = object->AddComponent<engine::Image>();
    disc->SetSprite("ui_badge");
    disc->SetPreserveAspect(true);
    disc->SetRaycastTarget(false);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(32);
    label->SetColor(Color::white());
    label->SetRaycastTarget(false);
    // The label is returned so that the caller can change the text later. It shares its object
    // with the disc, so its gameObject() is the whole badge, to be moved or hidden as one.
    return label;
}

void UiStyle::DressAdTag(GameObject* tag) {
    if (auto* image = tag->GetComponent<engine::Image>()) {
        image->SetSprite("ui_ad_tag");
        image->SetColor(Color::white());
    }
    // Read once, at this call, so give the tag its final size before dressing it.
    const Vector2 size = tag->transform()->sizeDelta();
    auto* label = engine::widgets::Label(tag, "AdText", {0, 1}, size, "AD", 24);
    Orlix::LocalizationStore::Instance().Manage(label, "AD");  // in the player's language
    label->SetWordWrap(false);  // one line, centred on the tag
}

void UiStyle::DressAidCover(GameObject* cover) {
    if (auto* image = cover->GetComponent<engine::Image>()) {
        image->SetSprite("ui_btn_aid_cover");
        image->SetColor(Color::white());
    }
}

void UiStyle::DressPicture(GameObject* object, const char* sprite) {
    if (auto* image = object->GetComponent<engine::Image>()) {
        image->SetSprite(sprite);
        image->SetColor(Color::white());
        image->SetPreserveAspect(true);
    }
}

void UiStyle::DressToast(GameObject* banner) {
    if (auto* image = banner->GetComponent<engine::Image>()) {
        image->SetSprite("ui_toast");
        image->SetColor(Color::white());
    }
}

void UiStyle::DressPopup(GameObject* popup, Vector2 size, float headerY) {
    // The popup's own image stays its tap area but draws nothing; it must stay opaque, as its alpha
    // multiplies down to everything it holds.
    if (auto* image = popup->GetComponent<engine::Image>()) {
        image->SetSprite("ui_clear");
        image->SetColor(Color::white());
    }
    // The children are made from back to front: dim, frame, ribbon. None of them takes taps, so
    // these still land on the popup's own image. Both pictures switch the kept aspect off again,
    // because they must fill the exact size given: a 900 by 700 popup gets a 968 by 768 frame.
    Shade(popup, "Dim", engine::kCanvasSize * 2.0f, Color::FromRgba8(6, 10, 30, 150));
    // The frame's picture carries its shadow round the panel: 34 pixels a side (ui.json).
    Picture(popup, "Frame", {0, 0}, {size.x + 68, size.y + 68}, "ui_panel")->SetPreserveAspect(false);
    // A ribbon behind the title (made next, near the top edge); 19 pixels of shadow a side.
    Picture(popup, "Header", {0, headerY}, {658, 148}, "ui_panel_header")->SetPreserveAspect(false);
}

void UiStyle::DressLevelComplete(GameObject* screen) {
    // The screen's own image keeps taking every tap but draws nothing, and stays opaque so that its
    // panel and title are not faded with the dim: the dim is a picture of its own.
    if (auto* image = screen->GetComponent<engine::Image>()) {
        // Must be read before the image is turned white below, since it is the only source of the
        // dim's colour. For the same reason dress a screen once: a second call would read white
        // and lay a white sheet over it.
        const Color dimColour = image->color();
        image->SetSprite("ui_clear");
        image->SetColor(Color::white());
        Shade(screen, "Dim", screen->transform()->sizeDelta(), dimColour);
    }
    // 968 by 868 is a visible panel of 900 by 800 plus the 34 of shadow a side that the same
    // sprite needs in DressPopup.
    GameObject* frame = Picture(screen, "Frame", {0, 40}, {968, 868}, "ui_panel")->gameObject();
    frame->GetComponent<engine::Image>()->SetPreserveAspect(false);
    GameObject* stars = Child(screen, "Stars", {0, 80}, {600, 200});
    // The star sprite is one of those EnsureArt registers. The outer two are smaller and sit 30
    // units from the middle one in y, which gives the row its arch.
    Picture(stars, "Star0", {-170, -10}, {140, 140}, icon::kStar);
    Picture(stars, "Star1", {0, 20}, {180, 180}, icon::kStar);
    Picture(stars, "Star2", {170, -10}, {140, 140}, icon::kStar);
}

void UiStyle::AddTextShadow(engine::Text* text, Vector2 offset) {
    GameObject* source = text->gameObject();
    GameObject* parent = source->parent();
    // The shadow is made as a sibling of the text, so a text without a parent gets none.
    if (parent == nullptr) {
        return;
    }
    // Position and size are taken only here; TextShadow does not follow them. Place and size the
    // text first, and move its shadow along if the text is moved later.
    engine::Text* shadow = engine::widgets::Label(
        parent, source->name() + "Shadow", source->transform()->anchoredPosition() + offset,
        source->transform()->sizeDelta(), text->text(), text->fontSize(), Color(0.0f, 0.0f, 0.0f, 0.45f));
    GameObject* object = shadow->gameObject();
    // Taking the text's own index pushes the text one place later, so the shadow is drawn beneath
    // it.
    object->SetSiblingIndex(source->GetSiblingIndex());
    auto* mirror = object->AddComponent<TextShadow>();
    mirror->source = engine::ObjectHandle<engine::Text>(text);
}

void TextShadow::LateUpdate() {
    engine::Text* from = source.Get();
    auto* to = gameObject()->GetComponent<engine::Text>();
    // Once the source text is gone the shadow is left as it was last set.
    if (from == nullptr || to == nullptr) {
        return;
    }
    // Text, font size and best fit are compared first, so a text that does not change causes no
    // writes here.
    if (to->text() != from->text()) {
        to->SetText(from->text());
    }
    if (to->fontSize() != from->fontSize()) {
        to->SetFontSize(from->fontSize());
    }
    if (to->bestFitMinSize() != from->bestFitMinSize()) {
        to->SetBestFit(from->bestFitMinSize());  // the shadow shrinks and wraps with its text
    }
    // The shadow is a sibling, so switching off the text's object does not hide it by itself. It
    // is hidden through its alpha and its own object stays on, which keeps this method running to
    // show it again. activeSelf is enough, as hiding the shared parent hides both.
    const bool isShown = from->gameObject()->activeSelf() && from->enabled();
    // The text's own alpha is multiplied in so that both fade together: an `alpha` of 0.4 and a
    // text faded to 0.5 give 0.2.
    const Color want(0.0f, 0.0f, 0.0f, isShown ? alpha * from->color().a : 0.0f);
    // Comparing alpha alone is enough, because the shadow is black both here and where
    // AddTextShadow makes it.
    if (to->color().a != want.a) {
        to->SetColor(want);
    }
    to->transform()->SetLocalScale(from->transform()->localScale());
}

}  // namespace Orlix::scene
