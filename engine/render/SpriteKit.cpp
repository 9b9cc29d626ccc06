/*
 * Turns JSON recipes into pictures. SpriteRecipeFromJson checks and reads one recipe into plain
 * data, and RasterizeSprite evaluates that data at each pixel centre, with SpritePadding fixing
 * how much room surrounds the shape. Every layer takes its outline from the same signed distance
 * to a rounded box, negative inside. The layers are stacked in float colours with straight alpha:
 * shadow, then a body made of fill, highlight and outline. Nothing is kept between calls, so equal
 * recipes give equal bitmaps.
 */
#include "engine/render/SpriteKit.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {

constexpr int kMaxSide = 4096;

// Channels run from 0 to 1 with alpha not multiplied in, so layers can be mixed without rounding
// to bytes until the pixel is packed.
struct ColorF {
    float r, g, b, a;
};

ColorF ToF(Rgba8 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

ColorF Mix(ColorF a, ColorF b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Straight-alpha "over": src drawn on top of dst.
ColorF Over(ColorF dst, ColorF src) {
    // Resulting alpha is the source plus what still shows through it. Half-transparent white over
    // opaque black gives alpha 1 and channels of 0.5. When both layers are fully transparent this
    // is 0, and returning early avoids dividing by it.
    const float a = src.a + dst.a * (1.0f - src.a);
    if (a <= 0.0f) {
        return {0, 0, 0, 0};
    }
    auto ch = [&](float s, float d) { return (s * src.a + d * dst.a * (1.0f - src.a)) / a; };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), a};
}

// Signed distance to a rounded box centred at the origin with half size (hx, hy) and radius r.
float RoundedBoxDistance(float px, float py, float hx, float hy, float r) {
    // Limiting the radius to the shorter half side lets callers pass any corner radius: 50 on a
    // box of half size 20 by 10 acts as 10.
    r = std::clamp(r, 0.0f, std::min(hx, hy));
    // Folding the point into one quadrant with abs handles all four corners at once. Outside, the
    // length of (ox, oy) counts; inside, both are 0 and the larger of qx and qy gives the negative
    // depth. With half sizes 10, radius 0 and point (13, 14), qx is 3, qy is 4 and the distance is
    // 5; the centre gives -10.
    const float qx = std::abs(px) - hx + r;
    const float qy = std::abs(py) - hy + r;
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Circle and Capsule share a formula, so a Circle in a 100 by 40 box gets radius 20 and has
// straight long sides; it is round only in a square box.
float ShapeRadius(const SpriteRecipe& s, float hx, float hy) {
    switch (s.shape) {
        case SpriteShape::Circle:
        case SpriteShape::Capsule:
            return std::min(hx, hy);
        case SpriteShape::RoundedRect:
            break;
    }
    return s.cornerRadius;
}

// Needs the stops sorted by position, because the first stop at or beyond t ends the search.
// Before the first stop and after the last the end colours continue. With stops at 0 and 0.5, t =
// 0.25 gives k = 0.5, an even mix.
ColorF SampleStops(const std::vector<GradientStop>& stops, float t) {
    if (stops.empty()) {
        return {1, 1, 1, 1};
    }
    if (t <= stops.front().at) {
        return ToF(stops.front().color);
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const float span = stops[i].at - stops[i - 1].at;
            const float k = span > 0.0f ? (t - stops[i - 1].at) / span : 1.0f;
            return Mix(ToF(stops[i - 1].color), ToF(stops[i].color), k);
        }
    }
    return ToF(stops.back().color);
}

// (fx, fy): position inside the shape box as fractions, y up.
ColorF FillAt(const SpriteFill& fill, float fx, float fy, float boxW, float boxH) {
    switch (fill.kind) {
        case FillKind::Solid:
            return ToF(fill.color);
        case FillKind::Linear: {
            // The direction is applied to box fractions, not pixels, so on an oblong box 45
            // degrees runs from corner to corner. There dx and dy are about 0.707 and extent is
            // 0.707, so the corner (1, 1) gives 0.707 / 1.414 + 0.5 = 1.
            const float a = fill.angleDegrees * std::numbers::pi_v<float> / 180.0f;
            const float dx = std::cos(a);
            const float dy = std::sin(a);
            // Project onto the direction so that the box's extreme corners map to 0 and 1.
            const float extent = std::abs(dx) * 0.5f + std::abs(dy) * 0.5f;
            const float t =
                extent > 0.0f ? ((fx - 0.5f) * dx + (fy - 0.5f) * dy) / (2.0f * extent) + 0.5f : 0.0f;
            return SampleStops(fill.stops, std::clamp(t, 0.0f, 1.0f));
        }
        case FillKind::Radial: {
            // Distances are measured in pixels here, so the gradient stays circular on an oblong
            // box. The radius is at least one pixel, which keeps the division below from meeting
            // zero.
            const float side = std::max(boxW, boxH);
            const float ddx = (fx - fill.centerX) * boxW;
            const float ddy = (fy - fill.centerY) * boxH;
            const float r = std::max(fill.radius * side, 1.0f);
            return SampleStops(fill.stops, std::clamp(std::sqrt(ddx * ddx + ddy * ddy) / r, 0.0f, 1.0f));
        }
    }
    return ToF(fill.color);
}

// Only an absent member gives the fallback. One that is present with the wrong type, null
// included, or with unreadable text throws, and the message carries its key.
Rgba8 ColorMember(const nlohmann::json& j, const char* key, Rgba8 fallback) {
    if (!j.contains(key)) {
        return fallback;
    }
    if (!j[key].is_string()) {
        throw std::invalid_argument(std::string("sprite member '") + key + "' must be a colour string");
    }
    auto c = ParseHexColor(j[key].get<std::string>());
    if (!c) {
        throw std::invalid_argument(std::string("sprite member '") + key + "' is not #RRGGBB or #RRGGBBAA");
    }
    return *c;
}

float FloatMember(const nlohmann::json& j, const char* key, float fallback) {
    if (!j.contains(key)) {
        return fallback;
    }
    if (!j[key].is_number()) {
        throw std::invalid_argument(std::string("sprite member '") + key + "' must be a number");
    }
    return j[key].get<float>();
}

}  // namespace

// The loop takes one digit pair per channel. Seven characters give three passes and leave alpha at
// its preset 255; nine give a fourth pass that overwrites it. "#FF8000" becomes 255, 128, 0, 255.
std::optional<Rgba8> ParseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::uint8_t v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = hex(text[1 + i * 2]);
        const int lo = hex(text[2 + i * 2]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        v[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Rgba8{v[0], v[1], v[2], v[3]};
}

// The recipe's reader throws std::invalid_argument at the first bad member; SpriteRecipeFromJson turns
// that into its result, so no exception leaves this file.
static SpriteRecipe ReadRecipe(const nlohmann::json& j) {
    if (!j.is_object()) {
        throw std::invalid_argument("sprite recipe must be an object");
    }
    SpriteRecipe s;
    if (!j.contains("name") || !j["name"].is_string()) {
        throw std::invalid_argument("sprite recipe needs a string 'name'");
    }
    s.name = j["name"].get<std::string>();
    const std::string shape = j.value("shape", std::string("roundedRect"));
    if (shape == "roundedRect") {
        s.shape = SpriteShape::RoundedRect;
    } else if (shape == "circle") {
        s.shape = SpriteShape::Circle;
    } else if (shape == "capsule") {
        s.shape = SpriteShape::Capsule;
    } else {
        throw std::invalid_argument("sprite '" + s.name + "': unknown shape '" + shape + "'");
    }
    s.width = static_cast<int>(FloatMember(j, "width", 64));
    // Height falls back to the width already read, so a recipe giving only a width of 100 gets a
    // 100 by 100 box. The width must be read first.
    s.height = static_cast<int>(FloatMember(j, "height", static_cast<float>(s.width)));
    s.cornerRadius = FloatMember(j, "radius", 0);
    if (j.contains("color")) {
        s.fill.color = ColorMember(j, "color", s.fill.color);
    }
    if (j.contains("fill")) {
        const auto& f = j["fill"];
        const std::string kind = f.value("type", std::string("solid"));
        if (kind == "solid") {
            s.fill.kind = FillKind::Solid;
        } else if (kind == "linear") {
            s.fill.kind = FillKind::Linear;
        } else if (kind == "radial") {
            s.fill.kind = FillKind::Radial;
        } else {
            throw std::invalid_argument("sprite '" + s.name + "': unknown fill '" + kind + "'");
        }
        // The colour read from the recipe's top level serves as the fallback, so a colour inside
        // the fill wins over it.
        s.fill.color = ColorMember(f, "color", s.fill.color);
        s.fill.angleDegrees = FloatMember(f, "angle", 90.0f);
        s.fill.centerX = FloatMember(f, "centerX", 0.5f);
        s.fill.centerY = FloatMember(f, "centerY", 0.5f);
        s.fill.radius = FloatMember(f, "radius", 0.5f);
        if (f.contains("stops")) {
            for (const auto& stop : f["stops"]) {
                s.fill.stops.push_back({FloatMember(stop, "at", 0.0f), ColorMember(stop, "color", {})});
            }
            // SampleStops relies on this order, so recipes may list their stops in any order.
            std::sort(s.fill.stops.begin(), s.fill.stops.end(),
                      [](const GradientStop& a, const GradientStop& b) { return a.at < b.at; });
        }
        if (s.fill.kind != FillKind::Solid && s.fill.stops.empty()) {
            throw std::invalid_argument("sprite '" + s.name + "': a gradient needs stops");
        }
    }
    if (j.contains("outline")) {
        const auto& o = j["outline"];
        s.outline = SpriteOutline{FloatMember(o, "width", 4.0f), ColorMember(o, "color", {0, 0, 0, 255})};
    }
    if (j.contains("highlight")) {
        const auto& h = j["highlight"];
        // A default-constructed value supplies the fallbacks, which keeps the defaults in the
        // struct alone. The shadow below does the same.
        SpriteHighlight hl;
        s.highlight = SpriteHighlight{FloatMember(h, "inset", hl.inset), FloatMember(h, "height", hl.height),
                                      ColorMember(h, "color", hl.color)};
    }
    if (j.contains("shadow")) {
        const auto& sh = j["shadow"];
        SpriteShadow d;
        s.shadow = SpriteShadow{FloatMember(sh, "blur", d.blur), FloatMember(sh, "offsetX", d.offsetX),
                                FloatMember(sh, "offsetY", d.offsetY), ColorMember(sh, "color", d.color)};
    }
    return s;
}

// Catching std::exception also covers the JSON library's own type errors, such as a shape given as
// a number, not just the errors thrown by the reader.
platform::Result<SpriteRecipe> SpriteRecipeFromJson(const nlohmann::json& json) {
    try {
        return ReadRecipe(json);
    } catch (const std::exception& e) {
        return platform::Fail(e.what());
    }
}

int SpritePadding(const SpriteRecipe& recipe) {
    if (!recipe.shadow) {
        return 1;
    }
    const auto& sh = *recipe.shadow;
    // The shadow fades out one blur width beyond its shifted edge, so blur plus the larger offset
    // is the room needed. The default shadow needs 8 + 6, plus 1 for the anti-aliased edge: 15
    // pixels a side. The cap of 512 bounds the padding at 513.
    const float reach = std::max(0.0f, sh.blur) + std::max(std::abs(sh.offsetX), std::abs(sh.offsetY));
    return 1 + static_cast<int>(std::ceil(std::min(reach, 512.0f)));
}

Bitmap RasterizeSprite(const SpriteRecipe& recipe) {
    const int boxW = std::clamp(recipe.width, 1, kMaxSide);
    const int boxH = std::clamp(recipe.height, 1, kMaxSide);
    const int pad = SpritePadding(recipe);
    Bitmap out(boxW + 2 * pad, boxH + 2 * pad);
    const float hx = boxW * 0.5f;
    const float hy = boxH * 0.5f;
    const float radius = ShapeRadius(recipe, hx, hy);
    // Padding is equal on all sides, so the bitmap's centre is also the shape's centre, even when
    // the shadow is offset.
    const float cx = out.width * 0.5f;
    const float cy = out.height * 0.5f;

    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Pixel centre relative to the shape centre, y up.
            const float px = x + 0.5f - cx;
            const float py = cy - (y + 0.5f);
            const float d = RoundedBoxDistance(px, py, hx, hy, radius);
            ColorF c{0, 0, 0, 0};

            if (recipe.shadow) {
                const auto& sh = *recipe.shadow;
                // Moving the sample point back by the offset moves the shadow forward by it.
                const float ds = RoundedBoxDistance(px - sh.offsetX, py - sh.offsetY, hx, hy, radius);
                const float blur = std::max(sh.blur, 0.5f);
                // The fade runs from one blur width inside the edge to one outside. With blur 8,
                // distances -8, 0 and 8 give t = 1, 0.5 and 0, and the cubic then flattens both
                // ends.
                const float t = std::clamp(0.5f - ds / (2.0f * blur), 0.0f, 1.0f);
                const float soft = t * t * (3.0f - 2.0f * t);
                ColorF s = ToF(sh.color);
                s.a *= soft;
                c = s;
            }

            const float cover = Coverage(d);
            if (cover > 0.0f) {
                const float fx = (px + hx) / boxW;
                const float fy = (py + hy) / boxH;
                ColorF body = FillAt(recipe.fill, fx, fy, static_cast<float>(boxW), static_cast<float>(boxH));
                if (recipe.highlight) {
                    const auto& hl = *recipe.highlight;
                    const float inner = RoundedBoxDistance(px, py, hx - hl.inset, hy - hl.inset,
                                                           std::max(radius - hl.inset, 0.0f));
                    const float top = hy - hl.inset;
                    // The inset shape is twice its half height tall, and the band takes a fraction
                    // of that from the top. With a 64 pixel box and the defaults, top is 26 and
                    // the band ends at 26 - 52 * 0.45 = 2.6, where the fade reaches 0.
                    const float bandBottom = top - 2.0f * (hy - hl.inset) * std::clamp(hl.height, 0.0f, 1.0f);
                    if (inner < 0.5f && py > bandBottom) {
                        ColorF h = ToF(hl.color);
                        const float fade = (py - bandBottom) / std::max(top - bandBottom, 1.0f);
                        h.a *= Coverage(inner) * std::clamp(fade, 0.0f, 1.0f);
                        body = Over(body, h);
                    }
                }
                if (recipe.outline && recipe.outline->width > 0.0f) {
                    // The ring between the edge and the edge moved inwards by the outline width.
                    const float ring = Coverage(d + recipe.outline->width);
                    ColorF o = ToF(recipe.outline->color);
                    o.a *= 1.0f - ring;
                    body = Over(body, o);
                }
                // Edge coverage is applied once, after fill, highlight and outline are combined,
                // so they fade together and the shadow shows through the edge pixels.
                body.a *= cover;
                c = Over(c, body);
            }
            out.At(x, y) = Bitmap::Pack(Rgba8::FromFloats(c.r, c.g, c.b, c.a));
        }
    }
    return out;
}

}  // namespace engine
