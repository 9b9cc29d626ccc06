/*
 * Checks which object a point on the canvas hits, and how pointer events turn into clicks, input
 * state and engine actions. Points are given in canvas units with the origin in the middle, and
 * are turned into pixels through the viewport before they reach the raycast or the input. Injected
 * events wait for a frame, while raycasts read the scene directly. Both fixtures build on the same
 * base, which supplies the engine, canvas, presenter and input.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::InputEvent;

class RaycastTest : public UiFixture {
protected:
    // The result is false when nothing is hit, so tests can check it directly or look at its
    // object.
    engine::UiHit HitAt(float cx, float cy) {
        const engine::RenderPoint p = presenter->Viewport().ToPixels(cx, cy);
        return engine::CanvasRenderer::Raycast(eng.scene(), presenter->Viewport(), {p.x, p.y});
    }
};

TEST_F(RaycastTest, TopmostTargetWinsAndSkipsOffObjectsAndNonTargets) {
    GameObject* back = Box(canvas, "Back", {0, 0}, {400, 400}, Color::white());
    GameObject* front = Box(canvas, "Front", {0, 0}, {200, 200}, Color::white());
    // The label is the last sibling and covers both boxes around the middle. If text counted as a
    // target, it would win the first hit below.
    GameObject* label = canvas->CreateChild("Label");
    label->transform()->SetSizeDelta({300, 300});
    label->AddComponent<engine::Text>()->SetText("not a target");
    eng.Frame();

    EXPECT_EQ(HitAt(0, 0).object, front);   // later sibling is on top
    EXPECT_EQ(HitAt(150, 0).object, back);  // outside the front box
    EXPECT_FALSE(HitAt(300, 0));            // outside both

    // Each of the three switches is put back before the next is tried, so each is shown to be
    // enough by itself. No frame is needed in between.
    front->GetComponent<engine::Image>()->SetRaycastTarget(false);
    EXPECT_EQ(HitAt(0, 0).object, back);
    front->GetComponent<engine::Image>()->SetRaycastTarget(true);
    front->SetActive(false);
    EXPECT_EQ(HitAt(0, 0).object, back);
    front->SetActive(true);
    front->GetComponent<engine::Image>()->SetEnabled(false);
    EXPECT_EQ(HitAt(0, 0).object, back);

    // A child of a later sibling is above the earlier sibling's children too.
    GameObject* child = Box(back, "Child", {0, 0}, {50, 50}, Color::white());
    front->GetComponent<engine::Image>()->SetEnabled(true);
    EXPECT_EQ(HitAt(0, 0).object, front);
    // Front moves below Back and all that Back contains. The child then wins over its own parent,
    // because children lie above the object that holds them.
    front->SetAsFirstSibling();
    EXPECT_EQ(HitAt(0, 0).object, child);
}

TEST_F(RaycastTest, MaskedChildrenAreHitOnlyInsideTheMaskAndRotationCounts) {
    GameObject* window = Box(canvas, "Window", {0, 0}, {200, 200}, Color::white());
    window->AddComponent<engine::Mask>();
    window->transform()->SetLocalRotation(45.0f);
    GameObject* wide = Box(window, "Wide", {0, 0}, {600, 600}, Color::white());
    EXPECT_EQ(HitAt(0, 0).object, wide);
    // A square of 200 turned by 45 degrees reaches 100 * 1.414 = 141 along each axis, and a point
    // is inside when |x| + |y| is below that. Here the sum is 130; for (95, 95) it is 190. The
    // child turns with its parent and covers all the points tried here.
    EXPECT_EQ(HitAt(0, 130).object, wide);  // inside the diamond (its tip reaches 141)
    EXPECT_FALSE(HitAt(95, 95));            // inside the unrotated square, outside the diamond
    EXPECT_FALSE(HitAt(250, 0));            // inside the child, outside its mask
}

TEST_F(RaycastTest, LetterboxBarsHitNothing) {
    Build(1000, 960);  // bars left and right
    Box(canvas, "Full", {0, 0}, {1080, 1920}, Color::white());
    // These points are pixels, not canvas units. The canvas keeps its 1080 by 1920 shape, so at a
    // height of 960 it is 540 wide and starts at (1000 - 540) / 2 = 230. The box fills all of it,
    // so only the bar can explain the miss at 100.
    EXPECT_FALSE(engine::CanvasRenderer::Raycast(eng.scene(), presenter->Viewport(), {100, 480}));
    EXPECT_TRUE(engine::CanvasRenderer::Raycast(eng.scene(), presenter->Viewport(), {500, 480}));
}

class ClickTest : public UiFixture {
protected:
    // A covers x from -300 to -100 and B from 100 to 300. The gap between them lets a test press
    // on nothing at the origin.
    void SetUp() override {
        UiFixture::SetUp();
        a = Box(canvas, "A", {-200, 0}, {200, 200}, Color::white());
        b = Box(canvas, "B", {200, 0}, {200, 200}, Color::white());
        buttonA = a->AddComponent<engine::Button>();
        buttonB = b->AddComponent<engine::Button>();
        buttonA->AddListener([this] { ++clicksA; });
        buttonB->AddListener([this] { ++clicksB; });
        eng.Frame();
    }
    // Sends one half of a click, so a test can press and release in different places. Tap does
    // both on one object.
    void Pointer(InputEvent::Kind kind, float cx, float cy) {
        const engine::RenderPoint p = presenter->Viewport().ToPixels(cx, cy);
        InputEvent e;
        e.kind = kind;
        e.x = p.x;
        e.y = p.y;
        input->Inject(e);
    }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    engine::Button* buttonA = nullptr;
    engine::Button* buttonB = nullptr;
    int clicksA = 0;
    int clicksB = 0;
};

TEST_F(ClickTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    Pointer(InputEvent::Kind::PointerDown, -200, 0);
    eng.Frame();
    EXPECT_TRUE(buttonA->pressed());
    // The release is 10 units away from the press but still on A, so it counts as a click.
    Pointer(InputEvent::Kind::PointerUp, -200, 10);
    eng.Frame();
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(buttonA->pressed());

    Pointer(InputEvent::Kind::PointerDown, -200, 0);  // press on A, release on B
    Pointer(InputEvent::Kind::PointerUp, 200, 0);
    Pointer(InputEvent::Kind::PointerDown, 0, 0);  // press on nothing, release on B
    Pointer(InputEvent::Kind::PointerUp, 200, 0);
    Pointer(InputEvent::Kind::PointerUp, 200, 0);  // release without press
    // All five events are handled in this one frame, in order. No press and release pair shares a
    // button, so neither count may change.
    eng.Frame();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);

    ASSERT_TRUE(input->Tap(*b));  // by name, through the raycast
    eng.Frame();
    EXPECT_EQ(clicksB, 1);
}

TEST_F(ClickTest, BlockedDisabledAndNonInteractableButtonsAreNotClicked) {
    // The cover is added last and lies over the middle of B, so it takes the hit. An alpha of 0
    // doesn't stop it from being a target.
    Box(canvas, "Cover", {200, 0}, {100, 100}, Color(0, 0, 0, 0));  // invisible, still a target
    input->Tap(*b);
    eng.Frame();
    EXPECT_EQ(clicksB, 0);  // nothing passes through the topmost target

    buttonA->SetInteractable(false);
    input->Tap(*a);
    eng.Frame();
    EXPECT_EQ(clicksA, 0);
    buttonA->SetInteractable(true);

    // A hit on a child target belongs to the button above it.
    Box(a, "Icon", {0, 0}, {50, 50}, Color::white());
    input->Tap(*a);
    eng.Frame();
    EXPECT_EQ(clicksA, 1);

    buttonA->RemoveAllListeners();
    // The icon still covers the middle of A, so this tap takes the same way through the child. The
    // count stays at 1 because no listener is left to call.
    input->Tap(*a);
    eng.Frame();
    EXPECT_EQ(clicksA, 1);
}

TEST_F(ClickTest, PointerStateAndActionsReachGameCode) {
    Pointer(InputEvent::Kind::PointerDown, 100, -300);
    eng.Frame();
    // The first is true only in the frame of the press, the second for as long as the pointer is
    // held. The position is read back in canvas units, and the tolerance allows for the trip
    // through pixels.
    EXPECT_TRUE(engine::Input::GetPointerDown());
    EXPECT_TRUE(engine::Input::GetPointer());
    EXPECT_NEAR(engine::Input::pointerPosition().x, 100, 1.5f);
    EXPECT_NEAR(engine::Input::pointerPosition().y, -300, 1.5f);
    eng.Frame();
    EXPECT_FALSE(engine::Input::GetPointerDown());

    int undos = 0;
    // Returning true marks the action as handled. The listener holds a reference to a local
    // variable and Input is reached through static functions, so it has to be removed before the
    // test ends.
    const int id = engine::Input::AddActionListener("undo", [&] {
        ++undos;
        return true;
    });
    InputEvent action;
    action.kind = InputEvent::Kind::Action;
    action.text = "undo";
    input->Inject(action);
    eng.Frame();
    EXPECT_EQ(undos, 1);
    engine::Input::RemoveActionListener(id);

    // Quit: a handled quit (a popup's back) keeps running, an unhandled one quits the engine.
    const int back = engine::Input::AddActionListener("quit", [] { return true; });
    action.text = "quit";
    input->Inject(action);
    eng.Frame();
    EXPECT_FALSE(eng.QuitRequested());
    // With the listener gone nobody handles the same action, and the engine takes it as a request
    // to quit. This comes last because the request stays set.
    engine::Input::RemoveActionListener(back);
    input->Inject(action);
    eng.Frame();
    EXPECT_TRUE(eng.QuitRequested());
}

TEST_F(ClickTest, FocusLossPausesAndComingBackResumes) {
    InputEvent pause;
    pause.kind = InputEvent::Kind::Pause;
    pause.paused = true;
    input->Inject(pause);
    eng.Frame();
    EXPECT_TRUE(eng.paused());
    // The event carries the wanted state and doesn't toggle it, so resuming needs a second event
    // with the flag cleared.
    pause.paused = false;
    input->Inject(pause);
    eng.Frame();
    EXPECT_FALSE(eng.paused());
}

}  // namespace
}  // namespace uitest
