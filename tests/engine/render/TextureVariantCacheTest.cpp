/*
 * Checks how tinted and scaled copies of texture pixels are made, and how the fully opaque
 * rectangle inside a bitmap is found. Pixels are packed with alpha in the top byte. The source is
 * a flat array, so its row length is passed beside the key.
 */
#include "engine/render/TextureVariantCache.h"

#include <gtest/gtest.h>

#include "engine/render/Bitmap.h"
#include "engine/render/SpriteKit.h"

namespace engine {
namespace {

TEST(TextureVariants, UnscaledCopyMultipliesTheTint) {
    const std::vector<std::uint32_t> src = {0xFF808080u, 0x80FF0000u, 0x00000000u, 0xFFFFFFFFu};
    // After the tint come the source x, y, width and height, then the output width and height.
    // Channels multiply as a * b / 255: the second pixel's alpha of 128 under a tint alpha of 128
    // becomes 64.
    VariantKey key{1, {255, 0, 255, 128}, 0, 0, 2, 2, 2, 2};
    const auto out = MakeVariantPixels(src, 2, key);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(Bitmap::Unpack(out[0]), (Rgba8{128, 0, 128, 128}));
    EXPECT_EQ(Bitmap::Unpack(out[1]), (Rgba8{255, 0, 0, 64}));
    EXPECT_EQ(out[2] >> 24, 0u);
    // A sub-region is taken from its own pixels.
    key = {1, {255, 255, 255, 255}, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(MakeVariantPixels(src, 2, key)[0], 0xFFFFFFFFu);
}

TEST(TextureVariants, ScalingKeepsColourAtTransparentEdges) {
    // Opaque red next to fully transparent black: a straight-alpha blend would darken the edge.
    const std::vector<std::uint32_t> src = {0xFFFF0000u, 0x00000000u};
    const VariantKey key{1, {255, 255, 255, 255}, 0, 0, 2, 1, 8, 1};
    const auto out = MakeVariantPixels(src, 2, key);
    for (std::uint32_t p : out) {
        // A fully transparent pixel shows no colour, so its channels don't matter.
        if ((p >> 24) > 0) {
            EXPECT_EQ(Bitmap::Unpack(p).r, 255);
            EXPECT_EQ(Bitmap::Unpack(p).g, 0);
        }
    }
    // Each source pixel spans four output pixels, so 3 and 5 lie on either side of the boundary.
    // This also fails if the output is wholly transparent, which the loop would let through.
    EXPECT_GT(out[3] >> 24, out[5] >> 24);  // alpha falls off across the edge
}

TEST(TextureVariants, OpaqueCoreAvoidsRoundedCornersAndNeedsAnOpaqueCentre) {
    SpriteRecipe s;
    s.width = s.height = 90;
    s.cornerRadius = 20;
    const Bitmap b = RasterizeSprite(s);
    const SDL_Rect core = FindOpaqueCore(b.pixels, b.width, b.height);
    // The size comes first because an empty rectangle would pass the loop below without a single
    // check.
    ASSERT_GT(core.w * core.h, b.width * b.height / 2);
    for (int y = core.y; y < core.y + core.h; ++y) {
        for (int x = core.x; x < core.x + core.w; ++x) {
            ASSERT_EQ(b.At(x, y) >> 24, 255u) << x << "," << y;
        }
    }
    Bitmap ring(10, 10);  // transparent centre: no core
    EXPECT_EQ(FindOpaqueCore(ring.pixels, 10, 10).w, 0);
}

}  // namespace
}  // namespace engine
