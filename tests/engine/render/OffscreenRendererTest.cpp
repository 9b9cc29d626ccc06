/*
 * Draws into an offscreen target through a Painter, then reads the pixels back and compares them
 * with colours worked out by hand. The drawing tests keep one order: create the target, Begin with
 * a clear colour, draw, End, and only then ReadPixels. The other cases cover sizes that cannot be
 * created, saving to a PNG file and the life of a texture id.
 */
#include "engine/render/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Rows are packed without padding, so w must be the width of the target the pixels came from; x
// and y are not range-checked.
Rgba8 PixelAt(const std::vector<std::uint32_t>& px, int w, int x, int y) {
    return Bitmap::Unpack(px[static_cast<std::size_t>(y) * w + x]);
}

// Turns the corners of a square with side 2 * half about its centre and keeps their order around
// the outline, so the result can serve as a quad or a clip. With half = 50 and 45 degrees, the
// first corner (-50, -50) lands at (0, -70.7) from the centre.
std::array<RenderPoint, 4> Rotated(float cx, float cy, float half, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    std::array<RenderPoint, 4> out;
    const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (int i = 0; i < 4; ++i) {
        out[i] = {cx + corners[i][0] * c - corners[i][1] * s, cy + corners[i][0] * s + corners[i][1] * c};
    }
    return out;
}

TEST(OffscreenRenderer, RejectsBadSizes) {
    EXPECT_EQ(OffscreenRenderer::Create(0, 10), nullptr);
    EXPECT_EQ(OffscreenRenderer::Create(10, -1), nullptr);
}

TEST(OffscreenRenderer, RotatedQuadUnderAMaskLeavesOutsidePixelsUntouched) {
    auto target = OffscreenRenderer::Create(200, 200);
    ASSERT_NE(target, nullptr);
    Painter painter(*target);
    painter.Begin({10, 20, 30, 255});
    // Mask: a square rotated 45 degrees around the centre; child: a big red square rotated 20.
    const auto mask = Rotated(100, 100, 50, 45);
    painter.PushClip(ClipPolygon(mask.begin(), mask.end()));
    // The child reaches at least 90 pixels from the centre in every direction and the mask at most
    // 70.7, so the whole mask must turn red.
    painter.DrawQuad(kNoTexture, Rotated(100, 100, 90, 20), {}, {255, 0, 0, 255});
    painter.PopClip();
    painter.End();
    EXPECT_EQ(painter.Stats().clippedQuads, 1);

    const auto px = target->ReadPixels();
    ASSERT_EQ(px.size(), 200u * 200u);
    int outsideTouched = 0;
    int insideRed = 0;
    int inside = 0;
    const ClipPolygon clip(mask.begin(), mask.end());
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Distance from the diamond's outline in the L1 metric (its edges are at |dx|+|dy| = 70.7).
            const float l1 = std::abs(x + 0.5f - 100) + std::abs(y + 0.5f - 100);
            const Rgba8 c = PixelAt(px, 200, x, y);
            // Pixels between 69.0 and 72.5 are not judged: they lie along the edge, where rounding
            // may decide either way.
            if (l1 > 72.5f) {
                outsideTouched += (c == Rgba8{10, 20, 30, 255}) ? 0 : 1;
            } else if (l1 < 69.0f) {
                ++inside;
                insideRed += (c.r == 255 && c.g == 0) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(outsideTouched, 0);
    EXPECT_EQ(insideRed, inside);
}

TEST(OffscreenRenderer, TexturedQuadsBlendAndPngIsWritten) {
    auto target = OffscreenRenderer::Create(64, 32);
    ASSERT_NE(target, nullptr);
    Bitmap b(2, 2);
    for (auto& p : b.pixels) {
        p = 0x80FFFFFFu;  // half-transparent white
    }
    const TextureId tex = target->CreateTexture(b.width, b.height, b.pixels);
    ASSERT_NE(tex, kNoTexture);
    int w = 0;
    int h = 0;
    EXPECT_TRUE(target->TextureSize(tex, w, h));
    EXPECT_EQ(w, 2);
    Painter painter(*target);
    painter.Begin({0, 0, 0, 255});
    painter.DrawQuad(tex, {{{0, 0}, {32, 0}, {32, 32}, {0, 32}}}, {}, {255, 0, 0, 255});  // tinted red
    painter.End();
    const auto px = target->ReadPixels();
    const Rgba8 left = PixelAt(px, 64, 16, 16);
    // White times the red tint is red at alpha 128, which over black gives 255 * 128 / 255 = 128.
    EXPECT_NEAR(left.r, 128, 3);
    EXPECT_EQ(left.g, 0);
    EXPECT_EQ(PixelAt(px, 64, 48, 16), (Rgba8{0, 0, 0, 255}));

    const testing_support::TempDir folder;
    const auto file = folder / "offscreen.png";
    EXPECT_TRUE(target->SavePng(file));
    EXPECT_GT(std::filesystem::file_size(file), 50u);
    EXPECT_FALSE(target->SavePng("/nonexistent-dir/x.png"));
    target->DestroyTexture(tex);
    EXPECT_FALSE(target->TextureSize(tex, w, h));
}

}  // namespace
}  // namespace engine
