/*
 * Checks the retained renderer in two ways: by its pixels and by how many frames it passes on. The
 * first test runs each scene through two painters, one straight onto an offscreen target and one
 * through the retained renderer onto a second, and compares both after every frame. The second
 * test puts a null backend underneath and counts the frames that reach it. What a frame costs
 * depends on the one before it, so the order of the frames is part of each test.
 */
#include "engine/render/RetainedRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {

constexpr int kW = 160;
constexpr int kH = 120;

// Turns the four corners about the centre and returns them in order around the outline. `half` is
// half the side: Square(60, 60, 40, 0) runs (20, 20), (100, 20), (100, 100), (20, 100).
std::array<RenderPoint, 4> Square(float cx, float cy, float half, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    std::array<RenderPoint, 4> out;
    for (int i = 0; i < 4; ++i) {
        out[i] = {cx + corners[i][0] * c - corners[i][1] * s, cy + corners[i][0] * s + corners[i][1] * c};
    }
    return out;
}

// Every third diagonal is half transparent, so what lies beneath shows in the result, and the seed
// shifts red and green. With seed 7, pixel (1, 0) is opaque with red 44, green 7 and blue 64:
// 0xFF2C0740.
std::vector<std::uint32_t> Checker(int w, int h, std::uint32_t seed) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t alpha = ((x + y) % 3 == 0) ? 0x80u : 0xFFu;
            px[static_cast<std::size_t>(y) * w + x] =
                (alpha << 24) | ((x * 37 + seed) % 256) << 16 | ((y * 53 + seed) % 256) << 8 | 0x40u;
        }
    }
    return px;
}

// Both targets get the same textures; `draw(painter, frame, textures)` draws one frame.
struct Scene {
    std::string name;
    // The renderer is passed along so that a scene can change textures on the same target it draws
    // to.
    std::function<void(Painter&, int, Renderer&, std::vector<TextureId>&)> draw;
    bool mends = true;  // some frame changes only in part
};

// What every frame of every scene must keep: the retained target's pixels are those of a target
// redrawn in full, frame after frame, whatever was skipped or mended.
TEST(RetainedRenderer, EveryFrameMatchesAFullRedraw) {
    const std::vector<Scene> scenes = {
        {"moving rotated picture over a still one",
         [](Painter& p, int f, Renderer&, std::vector<TextureId>& t) {
             p.DrawQuad(t[0], Square(60, 60, 40, 0), {}, {255, 255, 255, 255});
             // Moves 3.3 pixels and turns 17 degrees a frame, from x = 40 to 76.3 at frame 11. Its
             // old and new places overlap at fractional positions, and the still picture has to
             // reappear wherever it has left.
             p.DrawQuad(t[1], Square(40.0f + static_cast<float>(f) * 3.3f, 50, 25, 17.0f * f), {},
                        {200, 255, 180, 220});
         }},
        {"still frames between moves",
         [](Painter& p, int f, Renderer&, std::vector<TextureId>& t) {
             // The integer division holds each position for three frames: x is 20 for frames 0 to
             // 2, 27 for 3 to 5, and so on up to 41.
             p.DrawQuad(t[0], Square(20.0f + static_cast<float>(f / 3) * 7.0f, 70, 18, 0), {},
                        {255, 255, 255, 255});
             p.DrawQuad(kNoTexture, Square(110, 40, 30, 0), {}, {20, 200, 90, 128});
         }},
        {"a picture whose pixels change under the same texture",
         [](Painter& p, int f, Renderer& r, std::vector<TextureId>& t) {
             // The draw calls are the same in every frame, so the new pixels are the only sign of
             // a change. Even frames after the first repeat the odd frame before them.
             if (f % 2 == 1) {
                 r.UpdateTexture(t[1], Checker(16, 16, static_cast<std::uint32_t>(f * 41)));
             }
             p.DrawQuad(t[0], Square(80, 60, 60, 0), {}, {255, 255, 255, 255});
             p.DrawQuad(t[1], Square(100, 70, 12, 0), {}, {255, 255, 255, 255});
         }},
        {"shapes that come and go, under a clip",
         [](Painter& p, int f, Renderer&, std::vector<TextureId>& t) {
             const auto clip = Square(80, 60, 45, 30);
             p.PushClip(ClipPolygon(clip.begin(), clip.end()));
             // Draws 0, 1, 2, then 3 shapes and starts again, so at frame 4 all three vanish at
             // once and the cleared background must come back inside the clip.
             for (int k = 0; k < f % 4; ++k) {
                 p.DrawQuad(t[k % 2], Square(50.0f + k * 20.0f, 60, 22, 10.0f * k), {}, {255, 230, 200, 200});
             }
             p.PopClip();
         }},
        {"two changes far apart with still pictures between and over them",
         [](Painter& p, int f, Renderer&, std::vector<TextureId>& t) {
             // This picture lies under the large translucent one and the second small one lies
             // over it, while the last quad covers them all. Both small ones move every frame, so
             // the changed areas must be blended again from the bottom layer up, and each layer
             // only once.
             p.DrawQuad(t[1], Square(15, 15.0f + static_cast<float>(f % 5), 8, 0), {}, {255, 255, 255, 255});
             p.DrawQuad(t[0], Square(80, 60, 70, 0), {}, {255, 255, 255, 160});
             p.DrawQuad(t[1], Square(140, 100.0f - static_cast<float>(f % 3) * 2.5f, 9, 45), {},
                        {255, 200, 255, 255});
             p.DrawQuad(kNoTexture, Square(80, 60, 75, 0), {}, {0, 0, 90, 60});
         }},
        {"the clear colour changes",
         [](Painter& p, int, Renderer&, std::vector<TextureId>& t) {
             p.DrawQuad(t[0], Square(80, 60, 10, 0), {}, {255, 255, 255, 255});
         },
         false},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        auto direct = OffscreenRenderer::Create(kW, kH);
        auto backend = OffscreenRenderer::Create(kW, kH);
        ASSERT_NE(direct, nullptr);
        ASSERT_NE(backend, nullptr);
        RetainedRenderer retained(*backend);
        std::vector<TextureId> directTextures;
        std::vector<TextureId> retainedTextures;
        for (int k = 0; k < 2; ++k) {
            // The sides must match the scenes' use of the list: t[0] is 24 pixels wide and t[1] is
            // 16, the size the texture-changing scene passes to UpdateTexture.
            const int side = k == 0 ? 24 : 16;
            directTextures.push_back(direct->CreateTexture(side, side, Checker(side, side, k * 7u)));
            retainedTextures.push_back(retained.CreateTexture(side, side, Checker(side, side, k * 7u)));
        }
        Painter directPainter(*direct);
        Painter retainedPainter(retained);
        for (int frame = 0; frame < 12; ++frame) {
            // The scene is picked out by its name, so renaming it in the list without changing
            // this string would leave the clear colour constant.
            const Rgba8 clear = scene.name == "the clear colour changes" && frame >= 6
                                    ? Rgba8{90, 10, 10, 255}
                                    : Rgba8{10, 20, 30, 255};
            directPainter.Begin(clear);
            // Each target hands out its own texture ids, so a scene must get the list that belongs
            // to the renderer it draws on.
            scene.draw(directPainter, frame, *direct, directTextures);
            directPainter.End();
            retainedPainter.Begin(clear);
            scene.draw(retainedPainter, frame, retained, retainedTextures);
            retainedPainter.End();
            // Reads the backend itself, where skipped and mended frames leave their result. The
            // test stops at the first difference, as later frames build on this one.
            ASSERT_EQ(backend->ReadPixels(), direct->ReadPixels()) << "frame " << frame;
        }
        // Each of the 12 frames must be counted exactly once, as shown or as skipped.
        EXPECT_EQ(retained.Stats().framesShown + retained.Stats().framesSkipped, 12);
        // Small changes are mended in place, not redrawn whole (the first frame always is).
        EXPECT_EQ(retained.Stats().framesMended > 0, scene.mends);
    }
}

TEST(RetainedRenderer, DrawsOnlyFramesThatChangedOrWereInvalidated) {
    // Only the number of frames matters here, so no pixels are needed.
    NullRenderer backend(kW, kH);
    RetainedRenderer retained(backend);
    const TextureId texture = retained.CreateTexture(4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFFu));
    Painter painter(retained);
    float x = 10;
    // Captures x by reference, so setting x between calls moves the square in the next frame.
    auto frame = [&] {
        painter.Begin({0, 0, 0, 255});
        painter.DrawQuad(texture, Square(x, 20, 5, 0), {}, {255, 255, 255, 255});
        painter.End();
    };
    frame();
    frame();
    frame();
    EXPECT_EQ(backend.Frames(), 1) << "the same frame again is not drawn";
    x = 30;
    frame();
    EXPECT_EQ(backend.Frames(), 2) << "a move is drawn";
    retained.UpdateTexture(texture, std::vector<std::uint32_t>(16, 0xFF00FF00u));
    frame();
    EXPECT_EQ(backend.Frames(), 3) << "new pixels under the same texture are drawn";
    // This repeat is skipped, which shows that the texture change has been used up and that the
    // next frame is drawn because of Invalidate alone.
    frame();
    retained.Invalidate();
    frame();
    EXPECT_EQ(backend.Frames(), 4) << "an invalidated frame is drawn even when it is the same";
    // Seven frames were painted and four drawn. The three skipped are the second and third of the
    // opening run and the repeat before Invalidate.
    EXPECT_EQ(retained.Stats().framesSkipped, 3);
    // The null backend cannot limit its drawing, so nothing was mended in part.
    EXPECT_EQ(retained.Stats().framesMended, 0);
}

}  // namespace
}  // namespace engine
