// The offscreen target draws with its own loops, the window with SDL's renderer: both must give
// the same picture. A small scene goes through each (the window's path on SDL's software renderer
// over a memory surface), and the pixels are checked against expected colours and each other.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// SDL's renderer on a memory surface: the window backend's drawing path without a window.
class SdlSurfaceTarget final : public SdlRenderer {
public:
    static std::unique_ptr<SdlSurfaceTarget> Create(int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s == nullptr) {
            return nullptr;
        }
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
        if (r == nullptr) {
            SDL_FreeSurface(s);
            return nullptr;
        }
        return std::unique_ptr<SdlSurfaceTarget>(new SdlSurfaceTarget(s, r));
    }
    ~SdlSurfaceTarget() override {
        ReleaseNative();
        SDL_FreeSurface(m_Surface);
    }
    void Present() override {
        SdlRenderer::Present();
        SDL_RenderFlush(Native());
    }
    SDL_Surface* Surface() const { return m_Surface; }

private:
    SdlSurfaceTarget(SDL_Surface* s, SDL_Renderer* r) : SdlRenderer(r), m_Surface(s) {}
    SDL_Surface* m_Surface;
};

constexpr int kW = 540;
constexpr int kH = 960;  // half the canvas's reference size: one pixel per two units

GameObject* Box(GameObject* parent, float x, float y, float w, float h, Color c, const char* sprite) {
    GameObject* o = parent->CreateChild("Box");
    o->transform()->SetAnchoredPosition({x, y});
    o->transform()->SetSizeDelta({w, h});
    auto* image = o->AddComponent<Image>();
    image->SetColor(c);
    image->SetSprite(sprite);
    return o;
}

// Draws the scene twice (the second frame uses the cached copies) and returns the pixels.
std::vector<std::uint32_t> DrawScene(Renderer& target) {
    Engine eng;
    Graphics graphics(target);
    SpriteRecipe tile;
    tile.name = "tile";
    tile.width = tile.height = 96;
    tile.cornerRadius = 20;
    graphics.Sprites().Define(tile);
    SpriteRecipe layer;
    layer.name = "layer";
    layer.width = 140;
    layer.height = 100;
    graphics.Sprites().Define(layer);

    GameObject* root = eng.scene().CreateObject("Canvas");
    root->AddComponent<Canvas>();
    Box(root, 0, 0, 1080, 1920, Color(0.1f, 0.12f, 0.2f, 1), "");               // opaque backdrop
    Box(root, -250, 500, 300, 300, Color(1, 0.5f, 0.25f, 1), "tile");           // tinted image
    Box(root, -150, 500, 200, 200, Color(0, 0, 1, 0.5f), "");                   // translucent fill
    Box(root, 300, 600, 80, 80, Color(1, 0, 1, 0.8f), "tile");                  // small, tinted
    GameObject* glass = Box(root, 200, 0, 400, 400, Color(1, 1, 1, 0.3f), "");  // rotated mask
    glass->AddComponent<Mask>();
    glass->transform()->SetLocalRotation(30);
    Box(glass, 0, 0, 700, 200, Color(0.2f, 1, 0.4f, 1), "layer");  // masked child
    GameObject* label = root->CreateChild("Label");
    label->transform()->SetAnchoredPosition({0, -600});
    label->transform()->SetSizeDelta({900, 200});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(80);
    text->SetText("Orlix 水 Gießen");

    CanvasViewport viewport;
    CanvasRenderer::DrawFrame(eng.scene(), graphics, viewport);
    CanvasRenderer::DrawFrame(eng.scene(), graphics, viewport);
    std::vector<std::uint32_t> px = target.ReadPixels();
    eng.scene().DestroyAllImmediate(false);
    return px;
}

Rgba8 At(const std::vector<std::uint32_t>& px, float canvasX, float canvasY) {
    const int x = static_cast<int>(std::floor(kW / 2.0f + canvasX / 2.0f));
    const int y = static_cast<int>(std::floor(kH / 2.0f - canvasY / 2.0f));
    return Bitmap::Unpack(px[static_cast<std::size_t>(y) * kW + x]);
}

// A canvas point given in the rotated mask's own frame (mask centre (200, 0), 30 degrees).
RenderPoint InMask(float mx, float my) {
    const float a = 30.0f * 3.14159265f / 180.0f;
    return {200 + mx * std::cos(a) - my * std::sin(a), mx * std::sin(a) + my * std::cos(a)};
}

void SaveIfAsked(const std::vector<std::uint32_t>& px, const char* name) {
    const char* dir = std::getenv("ORLIX_PARITY_PNG_DIR");
    if (dir == nullptr) {
        return;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(px.data()), kW, kH, 32,
                                                        kW * 4, SDL_PIXELFORMAT_ARGB8888);
    IMG_SavePNG(s, (std::filesystem::path(dir) / name).string().c_str());
    SDL_FreeSurface(s);
}

TEST(BackendParity, OffscreenLoopsDrawWhatSdlsRendererDraws) {
    auto offscreen = OffscreenRenderer::Create(kW, kH);
    auto sdl = SdlSurfaceTarget::Create(kW, kH);
    ASSERT_NE(offscreen, nullptr);
    ASSERT_NE(sdl, nullptr);
    ASSERT_TRUE(sdl->PrefersRects());  // SDL's software renderer: the window's fallback path
    const std::vector<std::uint32_t> mine = DrawScene(*offscreen);
    const std::vector<std::uint32_t> theirs = DrawScene(*sdl);
    ASSERT_EQ(mine.size(), static_cast<std::size_t>(kW) * kH);
    ASSERT_EQ(theirs.size(), mine.size());
    SaveIfAsked(mine, "parity_offscreen.png");
    SaveIfAsked(theirs, "parity_sdl.png");

    struct Probe {
        const char* what;
        RenderPoint at;
        Rgba8 want;
    };
    const Probe probes[] = {
        {"backdrop", {450, 850}, {26, 31, 51, 255}},
        {"tinted image centre", {-300, 500}, {255, 128, 64, 255}},
        {"translucent fill over the image", {-140, 500}, {128, 64, 160, 255}},
        {"translucent fill over the backdrop", {-70, 450}, {13, 15, 153, 255}},
        {"small tinted image", {300, 600}, {209, 6, 214, 255}},
        // The glass's alpha of 0.3 multiplies down: the child is drawn at 0.3 over the glass.
        {"masked child at the mask centre", InMask(0, 0), {82, 145, 109, 255}},
        {"masked child near the mask edge", InMask(-185, 20), {82, 145, 109, 255}},
        {"glass outside the child", InMask(0, 150), {95, 98, 112, 255}},
        {"child cut off outside the mask", InMask(260, 0), {26, 31, 51, 255}},
        {"beside the label", {-520, -600}, {26, 31, 51, 255}},
    };
    for (const Probe& p : probes) {
        for (const auto* px : {&mine, &theirs}) {
            const Rgba8 got = At(*px, p.at.x, p.at.y);
            const char* who = px == &mine ? "offscreen" : "sdl";
            EXPECT_NEAR(got.r, p.want.r, 3) << p.what << " (" << who << ")";
            EXPECT_NEAR(got.g, p.want.g, 3) << p.what << " (" << who << ")";
            EXPECT_NEAR(got.b, p.want.b, 3) << p.what << " (" << who << ")";
            // SDL's blender rounds the target's alpha down a little (253 over opaque).
            EXPECT_NEAR(got.a, 255, px == &mine ? 0 : 3) << p.what << " (" << who << ")";
        }
    }

    // The label: light glyph pixels in its box, about as many in both.
    auto lightInLabel = [](const std::vector<std::uint32_t>& px) {
        int n = 0;
        for (int y = kH / 2 + 250; y < kH / 2 + 350; ++y) {
            for (int x = 45; x < kW - 45; ++x) {
                const Rgba8 c = Bitmap::Unpack(px[static_cast<std::size_t>(y) * kW + x]);
                n += (c.r > 200 && c.g > 200 && c.b > 200) ? 1 : 0;
            }
        }
        return n;
    };
    const int mineLight = lightInLabel(mine);
    EXPECT_GT(mineLight, 1000);
    EXPECT_NEAR(mineLight, lightInLabel(theirs), mineLight / 50);

    // Everywhere else: edges may round differently, but by no more than a thin outline.
    int differing = 0;
    long long total = 0;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const Rgba8 a = Bitmap::Unpack(mine[i]);
        const Rgba8 b = Bitmap::Unpack(theirs[i]);
        const int d =
            std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
        total += d;
        differing += d > 24 ? 1 : 0;
    }
    RecordProperty("differing", differing);
    RecordProperty("mean_difference_x1000",
                   static_cast<int>(total * 1000 / static_cast<long long>(mine.size())));
    EXPECT_LT(differing, static_cast<int>(mine.size() / 500)) << "pixels differing by more than 24";
    EXPECT_LT(static_cast<double>(total) / static_cast<double>(mine.size()), 0.5) << "mean difference";
}

}  // namespace
}  // namespace engine
