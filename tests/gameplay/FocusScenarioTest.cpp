/*
 * Drives the play screen through named input actions and checks where keyboard focus ends up. Each
 * test starts its own GameTestApp, sends actions with Press, and reads the outcome from
 * FocusedObject, the controller and the popup. The order of presses matters, because each one acts
 * on the focus, lifted tube or open popup that the previous one left.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/ShortcutMap.h"
#include "board/LevelData.h"
#include "tests/support/GameTestApp.h"
#include "ui/GamePopups.h"
#include "ui/UIGroup.h"

using namespace Orlix;

namespace {

using testing_support::GameTestApp;

// Yields null when nothing has focus, so a comparison with an expected object fails instead of
// crashing.
engine::GameObject* FocusedObject(GameTestApp& app) {
    engine::Button* focused = app.input().Focus().Focused();
    return focused != nullptr ? focused->gameObject() : nullptr;
}

TEST(KeyboardPlay, ArrowsMoveTheRingAcrossTubesAndEnterTapsTheFocusedOne) {
    GameTestApp app;
    LevelData board;
    board.numberTube = 4;
    // Layers are listed top first, so the second tube's top run is the two 1s and a single pour
    // moves both. The tubes beyond these two start empty, which is why the third ends as {1, 1}.
    board.tubes = {TubeData{{0, 0, 1}}, TubeData{{1, 1, 0}}};
    app.Deal(board);
    ASSERT_TRUE(app.Settle());

    app.Press(engine::actions::kFocusRight);  // no focus yet: the first tube
    EXPECT_EQ(FocusedObject(app), app.TubeAt(0).gameObject());
    app.Press(engine::actions::kFocusRight);
    EXPECT_EQ(FocusedObject(app), app.TubeAt(1).gameObject());
    engine::GameObject* ring = app.TubeAt(1).gameObject()->Find(engine::FocusNavigator::kRingName);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeInHierarchy());

    app.Press(engine::actions::kFocusTap);
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(app.Controller().TubeOut(), &app.TubeAt(1)) << "Enter lifts the focused tube";

    app.Press("target_3");  // digit 3: pour into the third tube
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(app.Layers(2), (std::vector<int>{1, 1}));
    EXPECT_EQ(FocusedObject(app), app.TubeAt(2).gameObject());

    app.Press("target_9");  // no ninth tube: nothing happens
    EXPECT_EQ(app.Controller().TubeOut(), nullptr);
}

TEST(KeyboardPlay, APopupKeepsTheFocusOnItsButtonsAndBackClosesIt) {
    GameTestApp app;
    ::BasePopup* settings = app.UI().GetPopupNamed("PopupSetting");
    ASSERT_NE(settings, nullptr);
    settings->Show();
    app.Frames(1);

    for (const char* move :
         {engine::actions::kFocusDown, engine::actions::kFocusUp, engine::actions::kFocusLeft,
          engine::actions::kFocusRight, engine::actions::kFocusDown}) {
        app.Press(move);
        engine::GameObject* focused = FocusedObject(app);
        ASSERT_NE(focused, nullptr) << move;
        bool insidePopup = false;
        // Walks up to the root because a button may sit at any depth below the popup.
        for (engine::GameObject* o = focused; o != nullptr; o = o->parent()) {
            insidePopup = insidePopup || o == settings->gameObject();
        }
        EXPECT_TRUE(insidePopup) << move << " focused " << focused->name();
    }

    app.Press(engine::actions::kBack);
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    app.Press(engine::actions::kBack);  // nothing left to close: the game goes on
    EXPECT_FALSE(app.engine().QuitRequested());
}

}  // namespace
