/*
 * Checks sprite drawing by filling in a recipe, rasterizing it and probing chosen pixels of the
 * bitmap. The bitmap is larger than the recipe's box by a padding on every side, so the probes are
 * offset by SpritePadding to land where they should. Another test goes from JSON to a recipe
 * without drawing anything, and the last one passes sizes far out of range.
 */
#include "engine/render/SpriteKit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace engine {
namespace {

// Takes bitmap coordinates, so a point inside the sprite's box has to be given as the padding plus
// its offset.
Rgba8 Px(const Bitmap& b, int x, int y) {
    return Bitmap::Unpack(b.At(x, y));
}

TEST(SpriteKit, CircleIsOpaqueInsideClearOutsideAndSoftOnTheEdge) {
    SpriteRecipe s;
    s.shape = SpriteShape::Circle;
    s.width = s.height = 40;
    s.fill.color = {255, 0, 0, 255};
    const Bitmap b = RasterizeSprite(s);
    const int pad = SpritePadding(s);
    ASSERT_EQ(b.width, 40 + 2 * pad);
    EXPECT_EQ(Px(b, b.width / 2, b.height / 2).a, 255);
    EXPECT_EQ(Px(b, b.width / 2, b.height / 2).r, 255);
    EXPECT_EQ(Px(b, pad + 1, pad + 1).a, 0);  // the box corner is outside a circle
    // Somewhere along the horizontal diameter's end the coverage is partial (anti-aliasing).
    int partial = 0;
    for (int x = 0; x < b.width; ++x) {
        // Seven rows above the middle the circle's half width is about 18.9 pixels, so the edge
        // cuts through a pixel at each end. On the middle row it is almost exactly 20, a pixel
        // boundary, where a soft pixel is not certain.
        const int a = Px(b, x, b.height / 2 - 7).a;
        partial += (a > 0 && a < 255) ? 1 : 0;
    }
    EXPECT_GE(partial, 2);
}

TEST(SpriteKit, RoundedRectCornersAreCutAndSidesAreFull) {
    SpriteRecipe s;
    s.width = 100;
    s.height = 50;
    s.cornerRadius = 20;
    const Bitmap b = RasterizeSprite(s);
    const int pad = SpritePadding(s);
    // The corner's arc is centred 20 in from both sides. This pixel's centre is 1.5 in from each,
    // so it lies 18.5 * 1.414 = 26.2 from the arc's centre, beyond the radius of 20. The next two
    // probes sit on the straight parts of the left and top sides.
    EXPECT_EQ(Px(b, pad + 1, pad + 1).a, 0);
    EXPECT_EQ(Px(b, pad + 1, pad + 25).a, 255);
    EXPECT_EQ(Px(b, pad + 50, pad + 1).a, 255);
}

TEST(SpriteKit, LinearGradientRunsBottomToTopAtNinetyDegrees) {
    SpriteRecipe s;
    s.width = s.height = 64;
    s.fill.kind = FillKind::Linear;
    s.fill.angleDegrees = 90;
    s.fill.stops = {{0.0f, {0, 0, 0, 255}}, {1.0f, {255, 255, 255, 255}}};
    const Bitmap b = RasterizeSprite(s);
    const int pad = SpritePadding(s);
    // A ramp over 64 rows puts this pixel's centre, 2.5 rows down, at 1 - 2.5 / 64 = 0.96, or
    // about 245. The limits leave room for rounding.
    EXPECT_GT(Px(b, b.width / 2, pad + 2).r, 230);  // top row is light
    EXPECT_LT(Px(b, b.width / 2, pad + 61).r, 25);  // bottom row is dark
    EXPECT_NEAR(Px(b, b.width / 2, b.height / 2).r, 128, 6);
}

TEST(SpriteKit, OutlineShadowAndHighlightChangeTheirPixels) {
    SpriteRecipe s;
    s.width = s.height = 80;
    s.cornerRadius = 10;
    s.fill.color = {0, 0, 255, 255};
    s.outline = SpriteOutline{6, {255, 255, 0, 255}};
    s.shadow = SpriteShadow{6, 0, -10, {0, 0, 0, 200}};
    s.highlight = SpriteHighlight{10, 0.4f, {255, 255, 255, 160}};
    const Bitmap b = RasterizeSprite(s);
    const int pad = SpritePadding(s);
    // Two pixels inside the box the colour must already be the outline's, so the outline takes up
    // room within the shape.
    const Rgba8 edge = Px(b, pad + 2, pad + 40);
    EXPECT_GT(edge.r, 200);  // yellow outline
    EXPECT_LT(edge.b, 60);
    // The 80-pixel body has ended here, so alpha comes from the shadow, and the padding must be
    // deep enough to hold it.
    const Rgba8 below = Px(b, pad + 40, pad + 80 + 5);  // shadow falls below (offset y down on screen)
    EXPECT_GT(below.a, 40);
    const Rgba8 above = Px(b, pad + 40, pad - 3);
    EXPECT_LT(above.a, below.a);
    const Rgba8 gloss = Px(b, pad + 40, pad + 14);
    const Rgba8 body = Px(b, pad + 40, pad + 60);
    EXPECT_GT(gloss.r, body.r + 40);  // the highlight lightens the top
}

TEST(SpriteKit, ReadsRecipesFromJsonAndNamesTheBadMember) {
    const auto read = SpriteRecipeFromJson(nlohmann::json::parse(R"({
        "name": "pill", "shape": "capsule", "width": 120, "height": 40,
        "fill": {"type": "radial", "stops": [{"at": 1, "color": "#000000"}, {"at": 0, "color": "#ffffff80"}]},
        "outline": {"width": 3, "color": "#112233"}
    })"));
    ASSERT_TRUE(read) << read.error();
    const SpriteRecipe& recipe = *read;
    EXPECT_EQ(recipe.name, "pill");
    EXPECT_EQ(recipe.shape, SpriteShape::Capsule);
    EXPECT_EQ(recipe.fill.kind, FillKind::Radial);
    // The JSON lists the stop at 1 first, so finding 0 in front shows that the reader reorders
    // them. The color's last two hex digits are alpha, 0x80 = 128; with six digits alpha is 255.
    ASSERT_EQ(recipe.fill.stops.size(), 2u);
    EXPECT_EQ(recipe.fill.stops[0].at, 0.0f);  // sorted
    EXPECT_EQ(recipe.fill.stops[0].color, (Rgba8{255, 255, 255, 128}));
    ASSERT_TRUE(recipe.outline.has_value());
    EXPECT_EQ(recipe.outline->color, (Rgba8{0x11, 0x22, 0x33, 255}));

    // Every text is valid JSON, so the refusal comes from the recipe reader and not the parser.
    // The message must contain the given fragment.
    const struct {
        const char* text;
        const char* member;
    } bad[] = {{R"({"shape": "circle"})", "'name'"},
               {R"({"name": "x", "shape": "star"})", "unknown shape 'star'"},
               {R"({"name": "x", "color": "red"})", "'color'"},
               {R"({"name": "x", "fill": {"type": "linear"}})", "a gradient needs stops"},
               {R"({"name": "x", "width": "wide"})", "'width'"}};
    for (const auto& c : bad) {
        const auto refused = SpriteRecipeFromJson(nlohmann::json::parse(c.text));
        EXPECT_FALSE(refused) << c.text;
        EXPECT_NE(refused.error().find(c.member), std::string::npos) << refused.error();
    }
}

TEST(SpriteKit, AbsurdSizesAreClamped) {
    SpriteRecipe s;
    s.width = 1 << 20;
    s.height = -5;
    const Bitmap b = RasterizeSprite(s);
    // The limit holds for the box, and the padding comes on top of it. A negative height must
    // still give at least one row.
    EXPECT_LE(b.width, 4096 + 2 * SpritePadding(s));
    EXPECT_GE(b.height, 1);
}

}  // namespace
}  // namespace engine
