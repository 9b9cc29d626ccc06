// The fitting rule of a label: shrink on one line down to the minimum size, then wrap inside the box;
// and the survey of what a frame drew, which the layout check reads.
#include <gtest/gtest.h>

#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::GameObject;
using uitest::UiFixture;

// One label text and box with the outcome expected at font size 60; name is printed when a check
// fails.
struct FitCase {
    const char* name;
    const char* text;
    engine::Vector2 box;
    float minSize;
    bool shrinks;  // drawn smaller than the font size
    bool wraps;
};

TEST_F(UiFixture, FittingShrinksThenWrapsInsideTheBox) {
    const FitCase cases[] = {
        {"fits as it is", "OK", {600, 120}, 30, false, false},
        {"shrinks on one line", "Confidentialité", {260, 90}, 20, true, false},
        {"wraps at the minimum", "Tap to continue and win more gold today", {300, 200}, 40, true, true},
        {"Japanese shrinks", "ボーナスレベルをやめる？", {500, 100}, 24, true, false},
    };
    for (const FitCase& c : cases) {
        GameObject* o = canvas->CreateChild("Label");
        o->transform()->SetSizeDelta(c.box);
        auto* text = o->AddComponent<engine::Text>();
        text->SetFontSize(60);
        // With word wrap off, the wrapped lines of the third case can come from the fitting rule
        // alone.
        text->SetWordWrap(false);
        text->SetBestFit(c.minSize);
        text->SetText(c.text);
        // The drawn size and the wrapped state are results of drawing, so a frame has to run
        // before they are read.
        eng.Frame();
        EXPECT_EQ(text->drawnFontSize() < 60.0f, c.shrinks) << c.name;
        EXPECT_GE(text->drawnFontSize(), c.minSize) << c.name;
        EXPECT_EQ(text->drawnWrapped(), c.wraps) << c.name;
        // The box centred on the origin: {260, 90} gives x from -130 to 130 and y from -45 to 45.
        // One unit of overshoot is allowed at the left and right edges, and one in total for the
        // height.
        const engine::Rect rect{-c.box.x / 2, -c.box.y / 2, c.box.x, c.box.y};
        const engine::Rect area = text->DrawnArea(rect);
        EXPECT_GE(area.xMin(), rect.xMin() - 1) << c.name;
        EXPECT_LE(area.xMax(), rect.xMax() + 1) << c.name;
        EXPECT_LE(area.height, rect.height + 1) << c.name;
        engine::Destroy(o);
        eng.Frame();
    }
}

TEST_F(UiFixture, WithoutTheRuleALongTextRunsOutOfItsBox) {
    GameObject* o = canvas->CreateChild("Label");
    o->transform()->SetSizeDelta({260, 90});
    auto* text = o->AddComponent<engine::Text>();
    text->SetFontSize(60);
    text->SetWordWrap(false);
    text->SetText("Confidentialité");
    eng.Frame();
    EXPECT_EQ(text->drawnFontSize(), 60.0f);
    // The fitted case allows one unit at each side, 260 + 2 = 262; the same text left at size 60
    // must exceed that.
    EXPECT_GT(text->DrawnArea({-130, -45, 260, 90}).width, 262.0f);
}

TEST_F(UiFixture, SurveyListsDrawnGraphicsInDrawOrderWithTheirMaskClip) {
    GameObject* masked = Box(canvas, "Masked", {0, 0}, {200, 200}, engine::Color::white());
    masked->AddComponent<engine::Mask>();
    // Spans x from 50 to 250 while the mask ends at 100, so its right part is cut.
    Box(masked, "Inside", {150, 0}, {200, 100}, engine::Color::white());
    GameObject* hidden = Box(canvas, "Off", {0, 0}, {50, 50}, engine::Color::white());
    // Inactive, so the survey must leave it out and count two graphics, not three.
    hidden->SetActive(false);
    eng.Frame();
    const auto drawn = engine::CanvasRenderer::Survey(eng.scene(), presenter->Viewport());
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].object->name(), "Masked");
    EXPECT_EQ(drawn[1].object->name(), "Inside");
    // The child reaches past the mask's right edge; the clip says where it is cut.
    EXPECT_GT(drawn[1].drawn.x1, drawn[1].clip.x1 + 1.0f);
    EXPECT_NEAR(drawn[1].clip.x1, drawn[0].rect.x1, 0.5f);
}

}  // namespace
