/*
 * Maps sprite names to recipes that draw their frames, and passes a recipe to the sprite store
 * when its name is ensured. The Register functions fill one shared table; Ensure looks a name up
 * there, so registration has to come first, and a name without a recipe is skipped silently.
 * Recipes run later than their registration, which is why they hold copies of the shape, style and
 * sizes they need. The water, tube and ball pictures drawn here are white or pale grey.
 */
#include "shop/CosmeticsArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/render/Graphics.h"
#include "shop/ArtCanvas.h"
#include "shop/GlassPainter.h"
#include "shop/ThemeArt.h"
#include "shop/ThemeStyle.h"
#include "shop/TubeSkinInfo.h"
#include "shop/TubeSkinShape.h"

namespace Orlix {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const ArtColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Built on first use, so a Register call made during static initialisation still finds a live
// table.
std::map<std::string, CosmeticsArt::Recipe>& Recipes() {
    static std::map<std::string, CosmeticsArt::Recipe> recipes;
    return recipes;
}

// The bitmap is moved in with push_back because a braced list would copy its pixels.
std::vector<engine::Bitmap> One(engine::Bitmap bitmap) {
    std::vector<engine::Bitmap> frames;
    frames.push_back(std::move(bitmap));
    return frames;
}

// A white band whose top edge is a travelling wave; the layer's colour tints it.
std::vector<engine::Bitmap> SurfaceFrames(float amplitude, float waves, float tilt, bool foam) {
    std::vector<engine::Bitmap> frames;
    constexpr int kW = 128;
    constexpr int kH = 1024;
    for (int f = 0; f < CosmeticsArt::kSurfaceFrames; ++f) {
        ArtCanvas c(kW, kH);
        // The phases divide one full turn evenly, so the last frame stops one step short of the
        // first and the wave loops without a repeated frame.
        const float phase = static_cast<float>(f) / CosmeticsArt::kSurfaceFrames * 2.0f * kPi;
        for (int x = 0; x < kW; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kW;
            // The extra amplitude and half the tilt keep the edge at least one amplitude below the
            // top row, so crests are not cut off. With amplitude 3 and tilt 10 the edge stays
            // between rows 3 and 19, lower towards the right. A whole number of waves makes the
            // wave meet itself at the left and right borders.
            const float edge = amplitude * (1.0f + std::sin(u * waves * 2.0f * kPi + phase)) +
                               tilt * (u - 0.5f) + amplitude + std::fabs(tilt) * 0.5f;
            for (int y = 0; y < kH; ++y) {
                const float cover = std::clamp(static_cast<float>(y) + 0.5f - edge, 0.0f, 1.0f);
                if (cover > 0.0f) {
                    // A faint crest line just under the edge keeps the surface readable.
                    const float crest = static_cast<float>(y) - edge < 3.0f ? 0.82f : 1.0f;
                    c.Blend(x, y, {crest, crest, crest, 1.0f}, cover);
                }
            }
        }
        if (foam) {
            for (int i = 0; i < 6; ++i) {
                // The dots drift 5 pixels right per frame and wrap at the width. At amplitude 5
                // their centres lie at rows 18.5, 23.5 and 28.5, under the lowest possible edge of
                // 15.
                const float x = std::fmod(23.0f * static_cast<float>(i) + static_cast<float>(f) * 5.0f, kW);
                c.FillCircle(x, amplitude * 2.5f + 6.0f + static_cast<float>(i % 3) * 5.0f, 1.8f,
                             {0.7f, 0.7f, 0.7f, 0.6f});
            }
        }
        frames.push_back(c.Take());
    }
    return frames;
}

engine::Bitmap Stream(bool fade) {
    ArtCanvas c(16, 256);
    for (int y = 0; y < 256; ++y) {
        const float along = static_cast<float>(y) / 255.0f;
        // The factor 1.6 holds the fading stream opaque for rows 0 to 95, then takes it down to
        // zero at the last row.
        const float alpha = fade ? std::clamp((1.0f - along) * 1.6f, 0.0f, 1.0f) : 1.0f;
        for (int x = 0; x < 16; ++x) {
            const float d = std::fabs(static_cast<float>(x) + 0.5f - 8.0f);
            // Columns 0 and 15 are 7.5 from the middle and stay clear; columns 1 to 14 get the
            // full alpha.
            c.Blend(x, y, kWhite, alpha * std::clamp(7.5f - d, 0.0f, 1.0f));
        }
    }
    return c.Take();
}

engine::Bitmap Bubbles() {
    // Two stacked copies of the same field, so a window scrolling through half of it loops cleanly.
    ArtCanvas c(100, 840);
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = 0; i < 16; ++i) {
            // Fixed multipliers scatter the bubbles without a random source, so both copies match
            // exactly. Bubble 1 lands at x = 48 + 6 = 54 and y = 60, then again at y = 480.
            const float x = std::fmod(37.0f * static_cast<float>(i) + 11.0f, 88.0f) + 6.0f;
            const float y = std::fmod(53.0f * static_cast<float>(i) + 7.0f, 420.0f) + 420.0f * copy;
            const float r = 3.0f + static_cast<float>(i % 4) * 1.5f;
            c.StrokeCircle(x, y, r, 1.6f, kWhite.WithAlpha(0.9f));
            c.FillCircle(x - r * 0.35f, y - r * 0.35f, r * 0.3f, kWhite);
        }
    }
    return c.Take();
}

engine::Bitmap Cover() {
    ArtCanvas c(110, 100);
    c.FillRoundRect(0, 0, 110, 100, 6, {0.86f, 0.86f, 0.9f, 1.0f});
    // Each stripe leans 100 pixels to the right from bottom to top, so the first starts at -100 to
    // reach the top left corner. A step of 18 with stripes 8 wide leaves gaps of 10.
    for (float x = -100; x < 110; x += 18) {
        c.FillPolygon({{x, 100}, {x + 8, 100}, {x + 108, 0}, {x + 100, 0}}, {1.0f, 1.0f, 1.0f, 0.55f});
    }
    c.FillRoundRect(3, 3, 104, 14, 6, {1.0f, 1.0f, 1.0f, 0.6f});
    return c.Take();
}

engine::Bitmap Surface() {
    ArtCanvas c(64, 16);
    for (int y = 0; y < 16; ++y) {
        // Three bright rows form the rim; row 3 then drops to about 0.34 and the rest fades to
        // about 0.03 at row 15.
        const float a = y < 3 ? 0.65f : 0.42f * (1.0f - static_cast<float>(y) / 16.0f);
        for (int x = 0; x < 64; ++x) {
            c.Blend(x, y, kWhite, a);
        }
    }
    return c.Take();
}

engine::Bitmap WaterInBackground() {
    ArtCanvas c(32, 512);
    for (int y = 0; y < 512; ++y) {
        // Row 14 still has 0.85, each later row loses 0.08, and from row 25 down the picture is
        // fully transparent.
        const float a = y < 14 ? 0.85f : std::max(0.0f, 0.85f - static_cast<float>(y - 14) * 0.08f);
        for (int x = 0; x < 32; ++x) {
            c.Blend(x, y, kWhite, a);
        }
    }
    return c.Take();
}

// Only "candy" uses variant, so the other styles draw the same picture for every variant. A style
// not tested for here, such as "glossy", gets the plain ball with its highlight.
engine::Bitmap Ball(const std::string& style, int variant) {
    ArtCanvas c(96, 96);
    const ArtColor shade{0.72f, 0.72f, 0.76f, 1.0f};
    if (style == "gem") {
        // The whole outline is painted in the shade first; the three facets over it leave the
        // lower right one showing that base.
        c.FillPolygon({{48, 4}, {88, 36}, {48, 92}, {8, 36}}, shade);
        c.FillPolygon({{48, 4}, {88, 36}, {48, 40}}, kWhite);
        c.FillPolygon({{48, 4}, {8, 36}, {48, 40}}, {0.9f, 0.9f, 0.93f, 1.0f});
        c.FillPolygon({{8, 36}, {48, 40}, {48, 92}}, {0.82f, 0.82f, 0.86f, 1.0f});
        return c.Take();
    }
    if (style == "heart") {
        c.FillHeart(48, 50, 44, shade);
        // The smaller white heart sits up and to the left, which leaves the shade visible as a rim
        // at the lower right.
        c.FillHeart(46, 46, 38, kWhite);
        c.FillEllipse(34, 32, 8, 5, {1, 1, 1, 1});
        return c.Take();
    }
    if (style == "star") {
        c.FillStar(48, 50, 46, 22, 5, 0, shade);
        c.FillStar(48, 47, 40, 19, 5, 0, kWhite);
        return c.Take();
    }
    c.FillCircle(48, 48, 44, shade);
    c.FillCircle(46, 45, 40, kWhite);
    if (style == "candy") {
        for (int k = 0; k < 3; ++k) {
            // Three spots a third of a turn apart; variant is added as radians and only rotates
            // them.
            const float a = static_cast<float>(k) * 2.0f * kPi / 3.0f + static_cast<float>(variant);
            c.FillEllipse(46 + 18 * std::cos(a), 45 + 18 * std::sin(a), 9, 9, shade);
        }
    } else if (style == "planet") {
        c.FillEllipse(48, 52, 46, 9, shade);
        c.FillEllipse(48, 50, 42, 6, kWhite);
    } else if (style == "bubble") {
        c.StrokeCircle(46, 45, 34, 3, shade);
    }
    c.FillEllipse(34, 30, 12, 8, {1, 1, 1, 1});
    return c.Take();
}

}  // namespace

// A second recipe under the same name replaces the first, but has no effect through Ensure once
// the sprite store has that name.
void CosmeticsArt::Register(const std::string& name, Recipe recipe) {
    Recipes()[name] = std::move(recipe);
}

bool CosmeticsArt::HasRecipe(const std::string& name) {
    return Recipes().contains(name);
}

// The names come out sorted, as the table is an ordered map.
std::vector<std::string> CosmeticsArt::Names() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : Recipes()) {
        names.push_back(name);
    }
    return names;
}

void CosmeticsArt::Ensure(const std::string& name) {
    engine::Graphics* graphics = engine::Graphics::Current();
    // Without graphics nothing is recorded, so a later call with the same name can still define
    // the sprite.
    if (graphics == nullptr || name.empty() || graphics->Sprites().Has(name)) {
        return;
    }
    auto it = Recipes().find(name);
    if (it == Recipes().end()) {
        return;
    }
    // Drawn when something first shows it: most pictures (other themes, skins, ball sets) never are
    // in a run, and a headless run without a screenshot draws none.
    graphics->Sprites().DefineDrawn(name, it->second);
}

// Asks for all five pieces without looking at the row's enabled flags; Ensure drops empty names
// and those without a recipe.
void CosmeticsArt::EnsureRow(const TubeSkinInfo& row) {
    for (const engine::SpriteRef* sprite :
         {&row.skin.sprite, &row.back, &row.pedestal.child.sprite, &row.lid.sprite, &row.faucet.sprite}) {
        Ensure(sprite->name);
    }
}

void CosmeticsArt::EnsureCommon() {
    static bool registered = false;
    // Registration happens once, but the Ensure loop below runs on each call, so calling again
    // after graphics becomes available still defines the sprites. A picture added here must also
    // be named in that loop to be ensured by this function.
    if (!registered) {
        registered = true;
        Register("water_idle", [] { return SurfaceFrames(2.5f, 3.0f, 0.0f, false); });
        Register("water_in", [] { return SurfaceFrames(5.0f, 5.0f, 0.0f, true); });
        Register("water_out", [] { return SurfaceFrames(3.0f, 4.0f, 10.0f, false); });
        Register("water_stream", [] { return One(Stream(false)); });
        Register("water_stream_fade", [] { return One(Stream(true)); });
        Register("water_in_bg", [] { return One(WaterInBackground()); });
        Register("tube_bubbles", [] { return One(Bubbles()); });
        Register("layer_cover", [] { return One(Cover()); });
        Register("layer_surface", [] { return One(Surface()); });
        Register("particle_drop", [] {
            ArtCanvas c(16, 16);
            c.FillCircle(8, 8, 7, kWhite);
            return One(c.Take());
        });
        Register("particle_bubble", [] {
            ArtCanvas c(16, 16);
            c.StrokeCircle(8, 8, 6, 1.6f, kWhite);
            return One(c.Take());
        });
        Register("confetti_rect", [] {
            ArtCanvas c(12, 20);
            c.FillRoundRect(0, 0, 12, 20, 2, kWhite);
            return One(c.Take());
        });
        Register("ball_white", [] { return One(Ball("glossy", 0)); });
    }
    for (const char* name : {"water_idle", "water_in", "water_out", "water_stream", "water_stream_fade",
                             "water_in_bg", "tube_bubbles", "layer_cover", "layer_surface", "particle_drop",
                             "particle_bubble", "confetti_rect", "ball_white"}) {
        Ensure(name);
    }
}

void CosmeticsArt::RegisterSkin(int skinIndex, const TubeSkinShape& shape) {
    // Registers the front and back glass for one tube size. The names are taken from the row
    // BuildRow returns, so no naming rule is repeated here. A layer's height is its normal height
    // times span / layers.
    auto rowArt = [skinIndex, shape](int layers, float span) {
        const TubeSkinInfo row = shape.BuildRow(skinIndex, layers, span);
        const float height = shape.layerHeight * span / static_cast<float>(layers);
        Register(row.skin.sprite.name,
                 [shape, layers, height] { return One(GlassPainter::Front(shape, layers, height)); });
        Register(row.back.name,
                 [shape, layers, height] { return One(GlassPainter::Back(shape, layers, height)); });
    };
    // Here span equals the layer count, so layers keep their normal height.
    for (int k = 1; k <= 5; ++k) {
        rowArt(k, static_cast<float>(k));
    }
    // These two fit 3 or 5 layers into the height of a four-layer tube: each layer is 4/3 or 0.8
    // of the normal height.
    rowArt(3, 4.0f);
    rowArt(5, 4.0f);
    // Pedestal, lid and faucet are registered only under the names and sizes of this four-layer
    // row, and only when the row switches them on.
    const TubeSkinInfo sample = shape.BuildRow(skinIndex, 4, 4.0f);
    if (sample.pedestal.active) {
        const auto size = sample.pedestal.child.rect.sizeDelta;
        Register(sample.pedestal.child.sprite.name, [shape, size] {
            return One(GlassPainter::Pedestal(shape, static_cast<int>(size.x), static_cast<int>(size.y)));
        });
    }
    if (sample.lid.enabled) {
        const auto size = sample.lid.rect.sizeDelta;
        Register(sample.lid.sprite.name, [shape, size] {
            return One(GlassPainter::Lid(shape, static_cast<int>(size.x), static_cast<int>(size.y)));
        });
    }
    if (sample.faucet.enabled) {
        Register(sample.faucet.sprite.name, [shape] { return One(GlassPainter::Faucet(shape)); });
    }
}

// The four names derive from style.name alone, so a second style with the same name would replace
// these recipes.
void CosmeticsArt::RegisterTheme(const ThemeStyle& style) {
    Register(ThemeStyle::SimpleSprite(style.name), [style] { return One(ThemeArt::Simple(style)); });
    Register(ThemeStyle::TileSprite(style.name), [style] { return One(ThemeArt::Tile(style)); });
    Register(ThemeStyle::TopSprite(style.name), [style] { return One(ThemeArt::Top(style)); });
    Register(ThemeStyle::ShopSprite(style.name), [style] { return One(ThemeArt::Shop(style)); });
}

// Set 2 with a count of 3 registers "ball_2_0" to "ball_2_2"; a count of zero registers nothing.
// The index doubles as the variant given to Ball.
void CosmeticsArt::RegisterBallSet(int set, const std::string& style, int count) {
    for (int k = 0; k < count; ++k) {
        Register("ball_" + std::to_string(set) + "_" + std::to_string(k),
                 [style, k] { return One(Ball(style, k)); });
    }
}

}  // namespace Orlix
