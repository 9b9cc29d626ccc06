/*
 * Feeds hand-built SDL events to SdlEventTranslator::Translate and checks the InputEvents it
 * appends to a vector. The translator remembers what earlier events did (a held button, the finger
 * being followed, text entry, lost focus), so each test starts with its own one and the order of
 * its calls matters. Events that must be ignored go through with the rest, and the exact size of
 * the output proves that they added nothing.
 */
#include "engine/input/SdlEventTranslator.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

// SDL_Event is a union, so only the member that matches the type is filled: this fits the button
// events, not motion or the wheel.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL reports touches as fractions of the window, so x and y run from 0 to 1 here, unlike the
// mouse's coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

using Kind = InputEvent::Kind;

TEST(SdlEventTranslator, MouseIsThePointerInPhysicalPixels) {
    SdlEventTranslator t;
    t.SetWindowMetrics(2.0f, 1080, 1920);
    std::vector<InputEvent> out;
    t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), out);
    t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), out);  // no second press without a release
    t.Translate(Mouse(SDL_MOUSEBUTTONUP, 11, 21), out);
    t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), out);  // synthesised from touch
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, Kind::PointerDown);
    // The scale of 2 turns the mouse position (10, 20) into (20, 40).
    EXPECT_FLOAT_EQ(out[0].x, 20.0f);
    EXPECT_FLOAT_EQ(out[0].y, 40.0f);
    EXPECT_EQ(out[1].kind, Kind::PointerUp);
}

TEST(SdlEventTranslator, FollowsOneFingerAtATime) {
    SdlEventTranslator t;
    t.SetWindowMetrics(1.0f, 540, 960);
    std::vector<InputEvent> out;
    t.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), out);
    t.Translate(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), out);  // second finger ignored
    // Lifting finger 8 must not release the press, which belongs to finger 7.
    t.Translate(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f), out);
    t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1), out);  // real mouse ignored while touching
    t.Translate(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, Kind::PointerDown);
    // 0.5 * 540 = 270 and 0.25 * 960 = 240; the release further down is at 0.5 * 960 = 480.
    EXPECT_FLOAT_EQ(out[0].x, 270.0f);
    EXPECT_FLOAT_EQ(out[0].y, 240.0f);
    EXPECT_EQ(out[1].kind, Kind::PointerUp);
    EXPECT_FLOAT_EQ(out[1].y, 480.0f);
}

TEST(SdlEventTranslator, KeysBecomeActionsOrTextEditing) {
    SdlEventTranslator t;
    std::vector<InputEvent> out;
    t.Translate(Key(SDLK_z, KMOD_LCTRL), out);
    t.Translate(Key(SDLK_r), out);
    t.Translate(Key(SDLK_r, 0, 1), out);  // auto-repeat does not restart twice
    t.Translate(Key(SDLK_h), out);
    t.Translate(Key(SDLK_ESCAPE), out);
    t.Translate(Key(SDLK_q), out);  // unbound
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].text, actions::kUndo);
    EXPECT_EQ(out[1].text, actions::kRestart);
    EXPECT_EQ(out[2].text, actions::kHint);
    EXPECT_EQ(out[3].text, actions::kQuit);

    // Translate appends, so the four actions must go before the indexes below can start at 0
    // again.
    out.clear();
    t.SetTextEntry(true);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "é");
    t.Translate(text, out);
    t.Translate(Key(SDLK_r), out);  // typing, not restarting
    t.Translate(Key(SDLK_BACKSPACE), out);
    t.Translate(Key(SDLK_ESCAPE), out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::Text);
    EXPECT_EQ(out[0].text, "é");
    EXPECT_EQ(out[1].kind, Kind::Edit);
    EXPECT_EQ(out[1].key, EditKey::Backspace);
    EXPECT_EQ(out[2].text, actions::kQuit);
}

TEST(SdlEventTranslator, FocusAndMinimisePauseOnceAndResumeWhenBothAreBack) {
    SdlEventTranslator t;
    std::vector<InputEvent> out;
    t.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST), out);
    t.Translate(Window(SDL_WINDOWEVENT_MINIMIZED), out);
    // Restoring alone emits nothing, since the focus is still away; the resume comes with the
    // focus on the next call.
    t.Translate(Window(SDL_WINDOWEVENT_RESTORED), out);
    t.Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED), out);
    t.Translate(Window(SDL_WINDOWEVENT_CLOSE), out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::Pause);
    EXPECT_TRUE(out[0].paused);
    EXPECT_EQ(out[1].kind, Kind::Pause);
    EXPECT_FALSE(out[1].paused);
    EXPECT_EQ(out[2].kind, Kind::QuitRequest);
}

}  // namespace
}  // namespace engine
