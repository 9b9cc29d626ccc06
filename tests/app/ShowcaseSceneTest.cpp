/*
 * Renders the showcase scene offscreen at 540 by 960 and checks the picture and the buttons. The
 * fixture attaches a display to an engine, loads the scene and steps frames by hand. The picture
 * test copies the target's pixels once and samples them by canvas position; the button test sends
 * taps through the display's input and looks at the scene a frame later.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/common/Display.h"
#include "app/common/ShowcaseScene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Text.h"

using namespace Orlix;

namespace {

class ShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = app::Display::CreateOffscreen(540, 960);
        ASSERT_NE(display, nullptr);
        // The display is attached before the scene is loaded, and TearDown undoes this in reverse:
        // detach first, then destroy the objects.
        display->Attach(eng);
        eng.sceneManager().Load(app::BuildShowcaseScene);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when an ASSERT in SetUp failed, so display may be null
        // here.
        if (display) {
            display->Detach();
        }
        eng.scene().DestroyAllImmediate(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng.Frame();
        }
    }
    // Reads from pixels, so the test must fill that first. Pixels lie row by row, 540 to a row: x
    // 10, y 2 is index 2 * 540 + 10 = 1090. The row is made whole before the multiplication, since
    // a fraction there would shift the column.
    engine::Rgba8 At(float cx, float cy) {
        const engine::RenderPoint p = display->presenter().Viewport().ToPixels(cx, cy);
        return engine::Bitmap::Unpack(
            pixels[static_cast<std::size_t>(p.y) * 540 + static_cast<std::size_t>(p.x)]);
    }
    static void ExpectColour(engine::Rgba8 got, int r, int g, int b, int tolerance, const char* what) {
        EXPECT_NEAR(got.r, r, tolerance) << what;
        EXPECT_NEAR(got.g, g, tolerance) << what;
        EXPECT_NEAR(got.b, b, tolerance) << what;
    }
    // Declared before display, so the engine outlives it.
    engine::Engine eng;
    std::unique_ptr<app::Display> display;
    std::vector<std::uint32_t> pixels;  // the last frame, read once
};

TEST_F(ShowcaseTest, PictureHasTheExpectedColoursAtChosenPoints) {
    Frames(60);
    pixels = display->graphics().Target().ReadPixels();
    // Guards the unchecked indexing in At.
    ASSERT_EQ(pixels.size(), 540u * 960u);
    const char* file = "build_showcase_test.png";
    ASSERT_TRUE(display->SaveScreenshot(file));
    std::remove(file);
    ExpectColour(At(-525, -300), 27, 36, 64, 1, "background");
    ExpectColour(At(-450, -815), 0x3c, 0xc8, 0x78, 3, "green button");
    ExpectColour(At(0, -815), 0x3c, 0x8c, 0xf0, 3, "blue button");
    ExpectColour(At(230, -815), 0xf0, 0xa0, 0x3c, 3, "orange button");
    // Only bounds are checked here; the background's red of 27 would fail the first.
    const engine::Rgba8 liquid = At(-250, -420);  // the mask's centre shows the liquid
    EXPECT_GT(liquid.r, 190);
    EXPECT_LT(liquid.g, 150);
    // The liquid reaches here, but the mask never does at any angle: the background shows.
    ExpectColour(At(-50, -620), 27, 36, 64, 1, "clipped by the mask");
    // Every language line put light pixels on the panel.
    for (const char* name : {"Text_en", "Text_fr", "Text_de", "Text_ja", "Text_ko"}) {
        engine::GameObject* label = engine::SceneManager::Find(name);
        ASSERT_NE(label, nullptr) << name;
        // Scans a band around the label's centre, 401 columns by 11 rows, and needs more than 20
        // samples with red above 200.
        const float y = label->transform()->position().y;
        int light = 0;
        for (float x = -400; x <= 400; x += 2) {
            for (float dy = -25; dy <= 25; dy += 5) {
                light += At(x, y + dy).r > 200 ? 1 : 0;
            }
        }
        EXPECT_GT(light, 20) << name;
    }
}

TEST_F(ShowcaseTest, ButtonsAnswerTapsAndQuitEndsTheRun) {
    Frames(2);
    ASSERT_TRUE(display->input().Tap(*engine::SceneManager::Find("Button_Shop")));
    // The tap takes effect in the next frame, so the status text is read only after one has run.
    Frames(1);
    EXPECT_EQ(engine::SceneManager::Find("Status")->GetComponent<engine::Text>()->text(), "Tapped: Shop");
    EXPECT_FALSE(eng.QuitRequested());
    ASSERT_TRUE(display->input().Tap(*engine::SceneManager::Find("Button_Quit")));
    Frames(1);
    EXPECT_TRUE(eng.QuitRequested());
}

}  // namespace
