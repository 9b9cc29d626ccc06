// A headless UI fixture: an engine on the fixed-step clock, an offscreen target, graphics, the
// canvas presenter and the input source, with one canvas root to build under.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/UiInput.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiPresenter.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override { Build(540, 960); }

    void Build(int width, int height) {
        input.reset();
        presenter.reset();
        graphics.reset();
        target = engine::OffscreenRenderer::Create(width, height);
        ASSERT_NE(target, nullptr);
        graphics = std::make_unique<engine::Graphics>(*target);
        presenter = std::make_unique<engine::UiPresenter>(*graphics);
        input = std::make_unique<engine::UiInput>(presenter->Viewport());
        eng.SetPresenter(presenter.get());
        eng.SetInputSource(input.get());
        if (canvas == nullptr) {
            canvas = eng.scene().CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
        }
    }

    void TearDown() override {
        eng.SetPresenter(nullptr);
        eng.SetInputSource(nullptr);
    }

    // An image object under parent at a canvas position with a size and colour.
    engine::GameObject* Box(engine::GameObject* parent, const char* name, engine::Vector2 at,
                            engine::Vector2 size, engine::Color color) {
        engine::GameObject* o = parent->CreateChild(name);
        o->transform()->SetAnchoredPosition(at);
        o->transform()->SetSizeDelta(size);
        o->AddComponent<engine::Image>()->SetColor(color);
        return o;
    }

    engine::Rgba8 Pixel(int x, int y) {
        const auto px = target->ReadPixels();
        return engine::Bitmap::Unpack(px[static_cast<std::size_t>(y) * target->Width() + x]);
    }

    // The pixel under a canvas point.
    engine::Rgba8 PixelAtCanvas(float cx, float cy) {
        const engine::RenderPoint p = presenter->Viewport().ToPixels(cx, cy);
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    engine::Engine eng;
    std::unique_ptr<engine::OffscreenRenderer> target;
    std::unique_ptr<engine::Graphics> graphics;
    std::unique_ptr<engine::UiPresenter> presenter;
    std::unique_ptr<engine::UiInput> input;
    engine::GameObject* canvas = nullptr;
};

}  // namespace uitest
