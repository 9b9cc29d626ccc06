/*
 * Builds small object trees under a canvas, runs the engine for a frame and compares pixels read
 * back from an offscreen target with colours worked out by hand. Canvas coordinates start at the
 * centre with y pointing up, and the fixture's PixelAtCanvas turns them into target pixels. The
 * target keeps showing the last frame drawn, so a changed property needs another eng.Frame()
 * before its pixels are read. Sizes, bounds and particle counts are read straight from the
 * components instead. Sample points lie well inside or outside a shape, so edge blending does not
 * affect the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rgba8;

// The colour of a pixel nothing was drawn on. Comparisons use the whole value, so alpha has to be
// 255 as well.
const Rgba8 kBlack{0, 0, 0, 255};

TEST_F(UiFixture, RotatedChildUnderAMaskLeavesEverythingOutsideTheMaskUntouched) {
    // SetUp has already built a 540 x 960 target. This second call replaces the target, graphics,
    // presenter and input, but keeps the existing canvas object.
    Build(200, 200);  // 1080 x 1920 canvas at ~0.104 px per unit, bars left and right
    GameObject* mask = Box(canvas, "Mask", {0, 0}, {600, 600}, Color::white());
    // The mask's own white picture is hidden while its shape still clips, so what shows inside has
    // to come from the child.
    mask->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    mask->transform()->SetLocalRotation(30);
    GameObject* child = Box(mask, "Child", {100, 0}, {900, 900}, Color(1, 0, 0, 1));
    child->transform()->SetLocalRotation(15);
    eng.Frame();

    const engine::CanvasViewport& v = presenter->Viewport();
    int outsideChanged = 0;
    int insideRed = 0;
    int inside = 0;
    // Sine and cosine of the mask's 30 degrees, used below to turn canvas points back into the
    // mask's unrotated frame. The mask sits at the canvas origin, so no offset has to be
    // subtracted first.
    const float c = std::cos(30.0f * 3.14159265f / 180.0f);
    const float s = std::sin(30.0f * 3.14159265f / 180.0f);
    const auto px = target->ReadPixels();
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Adding 0.5 samples the centre of the pixel instead of its corner.
            const engine::RenderPoint cp = v.ToCanvas(x + 0.5f, y + 0.5f);
            // The point in the mask's own frame.
            const float mx = cp.x * c + cp.y * s;
            // Example: canvas point (260, 150) gives mx = 225 + 75 = 300 and my = -130 + 130 = 0,
            // the middle of the mask's right edge.
            const float my = -cp.x * s + cp.y * c;
            // At about 0.104 px per unit this is some 19 canvas units. Pixels in that band around
            // the edge are counted neither as inside nor as outside, because blending may give
            // them a mixed colour.
            const float margin = 2.0f / v.Scale();  // two pixels of edge tolerance
            const Rgba8 p = engine::Bitmap::Unpack(px[static_cast<std::size_t>(y) * 200 + x]);
            if (std::abs(mx) > 300 + margin || std::abs(my) > 300 + margin) {
                // The side bars count as outside too, so a child drawn past the canvas into them
                // would also be noticed.
                outsideChanged += p == kBlack ? 0 : 1;
            } else if (std::abs(mx) < 300 - margin && std::abs(my) < 300 - margin) {
                ++inside;
                insideRed += (p.r > 250 && p.g < 5) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(outsideChanged, 0);
    // Guards against a pass with nothing counted. The mask is about 62 px wide, roughly 58 px
    // without the margin, so some 3400 pixels are expected here.
    EXPECT_GT(inside, 500);
    EXPECT_EQ(insideRed, inside);  // the big child covers the whole mask
}

TEST_F(UiFixture, AlphaMultipliesDownTheTreeAndLaterSiblingsDrawOnTop) {
    GameObject* parent = Box(canvas, "Parent", {0, 0}, {400, 400}, Color(1, 1, 1, 0.5f));
    Box(parent, "Blue", {0, 0}, {200, 200}, Color(0, 0, 1, 1));
    // Green spans x from 100 to 200, over the right part of Parent but clear of Blue, which ends
    // at 100. It is a child of the canvas, so Parent's half alpha does not apply to it.
    Box(canvas, "Green", {150, 0}, {100, 100}, Color(0, 1, 0, 1));
    eng.Frame();
    const Rgba8 blue = PixelAtCanvas(-50, 0);
    EXPECT_NEAR(blue.b, 191, 4);  // 50% blue over 50% white over black: 0.5*255 + 0.5*(0.5*255)
    // Blue adds no red, so what remains is half of the parent's 128.
    EXPECT_NEAR(blue.r, 64, 4);
    const Rgba8 green = PixelAtCanvas(150, 0);
    EXPECT_EQ(green.g, 255);
    // Zero blue shows that the later sibling fully covers the half-white parent beneath it.
    EXPECT_EQ(green.b, 0);
    // y = 180 is inside Parent, whose edge is at 200, and above Blue, whose edge is at 100.
    EXPECT_NEAR(PixelAtCanvas(0, 180).r, 128, 3);  // the parent alone
}

TEST_F(UiFixture, FilledImagesShowOnlyTheirShare) {
    GameObject* bar = Box(canvas, "Bar", {0, 0}, {400, 400}, Color(1, 1, 0, 1));
    auto* image = bar->GetComponent<engine::Image>();
    image->SetType(engine::ImageType::Filled);
    image->SetFillMethod(engine::FillMethod::Vertical);
    // The box runs from y = -200 to 200, so a quarter fill ends at y = -100: the sample at -180 is
    // lit and the centre is not.
    image->SetFillAmount(0.25f);
    eng.Frame();
    EXPECT_EQ(PixelAtCanvas(0, -180).r, 255);  // bottom quarter
    EXPECT_EQ(PixelAtCanvas(0, 0), kBlack);

    image->SetFillMethod(engine::FillMethod::Radial360);
    // The radial fill is told where to start, while the vertical fill above relied on the default
    // origin.
    image->SetFillOrigin(engine::FillOrigin::Top);
    image->SetFillAmount(0.25f);  // clockwise from 12 to 3 o'clock: the top-right quarter
    eng.Frame();
    EXPECT_EQ(PixelAtCanvas(100, 100).r, 255);
    EXPECT_EQ(PixelAtCanvas(-100, 100), kBlack);
    EXPECT_EQ(PixelAtCanvas(100, -100), kBlack);
    // An amount above 1 is clamped by the setter, so the stored value can be checked without
    // drawing a frame.
    image->SetFillAmount(2.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(UiFixture, SpritesDrawWithNativeSizeAndPreservedAspect) {
    engine::SpriteRecipe recipe;
    recipe.name = "chip";
    recipe.width = 200;
    recipe.height = 100;
    recipe.fill.color = {0, 255, 255, 255};
    // The recipe has to be defined before SetNativeSize, which needs the sprite's size.
    graphics->Sprites().Define(recipe);
    GameObject* o = Box(canvas, "Chip", {0, 0}, {10, 10}, Color::white());
    auto* image = o->GetComponent<engine::Image>();
    image->SetSprite("chip");
    ASSERT_TRUE(image->SetNativeSize());
    EXPECT_FLOAT_EQ(o->transform()->sizeDelta().x, 202);  // the shape plus its one-pixel edge
    o->transform()->SetSizeDelta({400, 400});
    // The 202 x 102 picture fitted into 400 x 400 becomes about 400 x 202, so it ends near y = 101
    // and the sample at y = 150 stays black.
    image->SetPreserveAspect(true);
    eng.Frame();
    EXPECT_EQ(PixelAtCanvas(0, 0).g, 255);
    EXPECT_EQ(PixelAtCanvas(0, 150), kBlack);  // above the 2:1 picture fitted into the square

    image->SetSprite("no such sprite");
    // With an unknown name there is no size to take, and the call reports that by returning false.
    EXPECT_FALSE(image->SetNativeSize());
    eng.Frame();  // draws nothing, no crash
    EXPECT_EQ(PixelAtCanvas(0, 0), kBlack);
}

TEST_F(UiFixture, TextRendersEachLanguageAndInlineSprites) {
    engine::SpriteRecipe coin;
    coin.name = "coin";
    coin.shape = engine::SpriteShape::Circle;
    coin.width = coin.height = 64;
    coin.fill.color = {255, 200, 0, 255};
    graphics->Sprites().Define(coin);
    // Plain Latin, an apostrophe, a sharp s, Japanese and Korean together check that glyphs are
    // found beyond the basic Latin letters.
    const char* samples[] = {"Pour the water", "Verser l'eau", "Wasser gießen", "水を注ぐ", "물을 붓다"};
    for (const char* sample : samples) {
        GameObject* o = canvas->CreateChild("Label");
        o->transform()->SetSizeDelta({1000, 200});
        auto* text = o->AddComponent<engine::Text>();
        text->SetFontSize(80);
        text->SetText(sample);
        const engine::Vector2 size = text->PreferredSize();
        // The lower bound catches text measured as empty or nearly so, and the upper one keeps it
        // within the 1000-unit label. The sample is printed on failure because the loop shares
        // these lines.
        EXPECT_GT(size.x, 150) << sample;
        EXPECT_LT(size.x, 1000) << sample;
        eng.Frame();
        int lit = 0;
        for (auto p : target->ReadPixels()) {
            // The mask drops the top byte, so a pixel counts as lit when one of its low 24 bits is
            // set.
            lit += (p & 0xFFFFFFu) != 0 ? 1 : 0;
        }
        EXPECT_GT(lit, 300) << sample;
        // The label is destroyed and a frame drawn before the next sample. Otherwise its pixels
        // would still be counted and could hide a language that draws nothing.
        engine::Destroy(o);
        eng.Frame();
    }
    GameObject* o = canvas->CreateChild("Coins");
    o->transform()->SetSizeDelta({1000, 200});
    auto* text = o->AddComponent<engine::Text>();
    text->SetFontSize(100);
    text->SetColor(Color(0, 0, 0, 1));  // black text: only the sprite shows on black
    text->SetText(R"(<sprite="coin" index=0>)");
    eng.Frame();
    // The sprite keeps its own 255, 200, 0 although the text colour is black, so inline sprites
    // are not tinted by the text.
    EXPECT_NEAR(PixelAtCanvas(0, 0).r, 255, 1);
    EXPECT_NEAR(PixelAtCanvas(0, 0).g, 200, 1);
}

TEST_F(UiFixture, ParticlesBurstLoopAndStop) {
    GameObject* o = canvas->CreateChild("Sparks");
    auto* ps = o->AddComponent<engine::ParticleEmitter>();
    EXPECT_TRUE(ps->isPlaying());  // plays on creation by default
    // The emitter is already playing with its default settings, so it is rewound before they are
    // changed and then started afresh.
    ps->Rewind();
    ps->settings().burstCount = 10;
    // With no steady rate, the burst alone decides the particle count. Equal minimum and maximum
    // lifetimes take chance out of the timing.
    ps->settings().rate = 0;
    ps->settings().lifetimeMin = ps->settings().lifetimeMax = 0.5f;
    ps->settings().duration = 0.2f;
    ps->SetStartColor(Color(1, 0, 1, 1));
    ps->Play();
    ps->Step(0.01f);
    EXPECT_EQ(ps->particleCount(), 10);
    // The clock is now at 0.31 s, past the 0.2 s cycle, but the particles are younger than 0.5 s.
    // The next step brings them to about 0.61 s and they are gone.
    ps->Step(0.3f);  // the cycle ended without loop
    EXPECT_FALSE(ps->isPlaying());
    ps->Step(0.3f);  // the particles lived out their half second
    EXPECT_EQ(ps->particleCount(), 0);

    ps->SetLoop(true);
    ps->Play();
    ps->Step(0.01f);
    // At 0.26 s one cycle boundary at 0.2 s has been passed. The first ten particles are still
    // within their 0.5 s, so 10 + 10 are alive.
    ps->Step(0.25f);  // second cycle: a second burst
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Stop();
    ps->Step(0.01f);
    EXPECT_EQ(ps->particleCount(), 20);  // stopping lets live particles finish
    // Without gravity, speed or fading, the single particle emitted below stays at the centre in
    // its full start colour, where the pixel check looks for it.
    ps->settings().gravity = {0, 0};
    ps->settings().speedMin = ps->settings().speedMax = 0;
    ps->settings().fadeOut = false;
    ps->Clear();
    // Emit works on a stopped emitter: the one particle appears without a call to Play.
    ps->Emit(1);
    eng.Frame();
    EXPECT_EQ(PixelAtCanvas(0, 0).r, 255);
    EXPECT_EQ(PixelAtCanvas(0, 0).b, 255);
}

TEST_F(UiFixture, MeshDrawsItsTrianglesAndSkipsBadIndices) {
    GameObject* o = canvas->CreateChild("Surface");
    auto* mesh = o->AddComponent<engine::Mesh>();
    mesh->SetColor(Color(0, 1, 0, 1));
    mesh->SetVertices({{-200, 100, 0}, {200, 100, 0}, {200, -100, 0}, {-200, -100, 0}});
    // Two triangles make the rectangle. The third names vertex 99 of only four and has to be
    // dropped without losing the other two.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 1, 99});
    mesh->RecalculateBounds();
    EXPECT_FLOAT_EQ(mesh->bounds().width, 400);
    eng.Frame();
    EXPECT_EQ(PixelAtCanvas(0, 0).g, 255);
    EXPECT_EQ(PixelAtCanvas(0, 150), kBlack);
    // The remaining edge runs from (-200, 100) to (200, -100), that is y = -x / 2. The point (150,
    // 50) lies above it and (-150, -50) below.
    mesh->SetTriangles({0, 1, 2});  // only the upper-right half
    eng.Frame();
    EXPECT_EQ(PixelAtCanvas(150, 50).g, 255);
    EXPECT_EQ(PixelAtCanvas(-150, -50), kBlack);
}

TEST_F(UiFixture, CamerasOrderCanvasesAndZoomTheirView) {
    GameObject* camObj = eng.scene().CreateObject("BoardCamera");
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->SetDepth(-1);
    camera->SetZoom(2.0f);
    camera->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f, 1));
    GameObject* board = eng.scene().CreateObject("Board");
    // Giving the canvas a camera applies that camera's zoom and background to it. The fixture's
    // own canvas has none and stays unzoomed.
    board->AddComponent<engine::Canvas>()->SetCamera(camera);
    Box(board, "Tile", {100, 0}, {100, 100}, Color(1, 0, 0, 1));
    eng.Frame();
    EXPECT_EQ(PixelAtCanvas(200, 0).r, 255);  // zoomed twice: the tile's centre moved to x = 200
    // The background of 0.2 becomes 0.2 * 255 = 51. The sample lies far above the tile, which is
    // 200 units high after zooming.
    EXPECT_EQ(PixelAtCanvas(0, 500).r, 51);   // the camera's background
    // The overlay canvas (no camera) draws over the board.
    Box(canvas, "Overlay", {200, 0}, {50, 50}, Color(0, 0, 1, 1));
    eng.Frame();
    // The overlay covers x from 175 to 225 at its own scale, inside the zoomed tile's 100 to 300,
    // so blue here means it was drawn later.
    EXPECT_EQ(PixelAtCanvas(200, 0).b, 255);
}

}  // namespace
}  // namespace uitest
