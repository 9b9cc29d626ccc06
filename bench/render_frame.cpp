// One drawn frame of a busy screen on the software backend at 1080 x 1920: 300 tinted images,
// 40 text labels and 15 masked groups (tube-like: four liquid layers cut by the glass, three of
// the tubes tilted as in a pour). Goal: under 8 ms on one core.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;

// Draws a crowded canvas into an offscreen target and times the drawing alone. BuildBusyScreen
// defines two sprites and uses MakeImage for the backdrop, tiles, glasses and liquid layers, all
// placed relative to their parent. BM_RenderBusyFrame then draws one frame untimed, so that work
// done only on first use is left out, repeats the same unchanged scene in the loop, and reports
// the painter's figures as counters.
GameObject* MakeImage(GameObject* parent, float x, float y, float w, float h, Color c, const char* sprite) {
    GameObject* o = parent->CreateChild("Image");
    o->transform()->SetAnchoredPosition({x, y});
    o->transform()->SetSizeDelta({w, h});
    auto* image = o->AddComponent<engine::Image>();
    image->SetColor(c);
    image->SetSprite(sprite);
    return o;
}

// The 300 images of the goal are the backdrop and the 299 tiles; the 15 glasses and their 60
// layers come on top of that.
void BuildBusyScreen(engine::Scene& scene, engine::Graphics& graphics) {
    engine::SpriteRecipe tile;
    tile.name = "tile";
    tile.width = tile.height = 96;
    tile.cornerRadius = 20;
    tile.highlight = engine::SpriteHighlight{};
    graphics.Sprites().Define(tile);
    engine::SpriteRecipe layer;
    layer.name = "layer";
    layer.width = 140;
    layer.height = 100;
    graphics.Sprites().Define(layer);

    GameObject* root = scene.CreateObject("Canvas");
    root->AddComponent<engine::Canvas>();
    MakeImage(root, 0, 0, 1080, 1920, Color(0.1f, 0.12f, 0.2f, 1), "");  // backdrop
    const Color tints[] = {{1, 0.3f, 0.3f, 1}, {0.3f, 1, 0.4f, 1}, {0.3f, 0.5f, 1, 1},
                           {1, 0.9f, 0.3f, 1}, {0.9f, 0.4f, 1, 1}, {1, 1, 1, 1}};
    // 299 more images: a 13 x 23 grid of tiles of two sizes.
    for (int i = 0; i < 299; ++i) {
        // Column and row come from the remainder and the whole quotient: i = 298 gives column 12
        // and row 22, so x = 480 and y = -836. The steps of 80 and 78 are smaller than either tile
        // side, so neighbours overlap and the frame has to blend them.
        const float x = -480.0f + static_cast<float>(i % 13) * 80.0f;
        const float y = 880.0f - static_cast<float>(i / 13) * 78.0f;
        const float side = (i % 3 == 0) ? 120.0f : 90.0f;
        MakeImage(root, x, y, side, side, tints[i % 6], "tile");
    }
    for (int i = 0; i < 40; ++i) {
        GameObject* o = root->CreateChild("Label");
        // Two columns at x = -270 and 270, with 20 rows 86 apart, from y = 860 down to -774.
        o->transform()->SetAnchoredPosition(
            {-270.0f + static_cast<float>(i % 2) * 540.0f, 860.0f - static_cast<float>(i / 2) * 86.0f});
        o->transform()->SetSizeDelta({500, 70});
        auto* text = o->AddComponent<engine::Text>();
        text->SetFontSize(40);
        // The number makes each of the 40 strings different, and the text needs glyphs beyond
        // ASCII.
        text->SetText("Level " + std::to_string(100 + i) + " · 水 · Gießen");
    }
    for (int g = 0; g < 15; ++g) {
        GameObject* glass =
            MakeImage(root, -420.0f + static_cast<float>(g % 5) * 210.0f,
                      -420.0f - static_cast<float>(g / 5) * 440.0f, 150, 400, Color(1, 1, 1, 0.3f), "");
        glass->AddComponent<engine::Mask>();
        // Matches g = 2, 7 and 12, one glass in each row of five. The layers are children of the
        // glass, so they turn with it.
        if (g % 5 == 2) {
            glass->transform()->SetLocalRotation(35.0f);
        }
        // Layer centres lie at -150, -50, 50 and 150. At 110 high they overlap by 10, and at 170
        // wide they stick out 10 on each side of the 150-wide glass, so the mask has something to
        // cut.
        for (int k = 0; k < 4; ++k) {
            MakeImage(glass, 0, -150.0f + static_cast<float>(k) * 100.0f, 170, 110, tints[(g + k) % 6],
                      "layer");
        }
    }
}

void BM_RenderBusyFrame(benchmark::State& state) {
    auto target = engine::OffscreenRenderer::Create(1080, 1920);
    if (target == nullptr) {
        state.SkipWithError("no offscreen target");
        return;
    }
    engine::Engine eng;
    engine::Graphics graphics(*target);
    BuildBusyScreen(eng.scene(), graphics);
    engine::CanvasViewport viewport;
    engine::CanvasRenderer::DrawFrame(eng.scene(), graphics, viewport);  // sprites, text and tints made once
    for (auto _ : state) {
        engine::CanvasRenderer::DrawFrame(eng.scene(), graphics, viewport);
    }
    const auto& stats = graphics.GetPainter().Stats();
    state.counters["rects"] = stats.rects;
    state.counters["triangles"] = stats.triangles;
    state.counters["clipped"] = stats.clippedQuads;
    // Locals are destroyed in reverse order, so graphics would go before the engine; emptying the
    // scene here removes its objects while graphics and the target still exist.
    eng.scene().DestroyAllImmediate(false);
}
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
