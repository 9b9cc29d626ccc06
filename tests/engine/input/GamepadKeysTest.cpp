/*
 * Feeds hand-built SDL events to the translator and checks which named actions come out for keys,
 * gamepad buttons and sticks. The small builders fill in only the type and the fields that matter,
 * and Actions reduces the output to action names in order. The translator keeps state between
 * calls, such as a held stick and text entry, so each test makes its own.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/SdlEventTranslator.h"
#include "engine/input/ShortcutMap.h"

namespace {

using engine::SdlEventTranslator;

std::vector<std::string> Actions(const std::vector<engine::InputEvent>& events) {
    std::vector<std::string> names;
    for (const auto& e : events) {
        if (e.kind == engine::InputEvent::Kind::Action) {
            names.push_back(e.text);
        }
    }
    return names;
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event PadButton(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    return e;
}

SDL_Event Stick(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

TEST(PlayWithoutPointer, KeysAndGamepadButtonsBecomeFocusActions) {
    SdlEventTranslator t;
    std::vector<engine::InputEvent> out;
    // Return and space give the same action, and 0 stands for the tenth target.
    for (SDL_Keycode key : {SDLK_LEFT, SDLK_DOWN, SDLK_RETURN, SDLK_SPACE, SDLK_BACKSPACE, SDLK_3, SDLK_0}) {
        t.Translate(Key(key), out);
    }
    for (Uint8 button : {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_UP,
                         SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X}) {
        t.Translate(PadButton(button), out);
    }
    EXPECT_EQ(Actions(out), (std::vector<std::string>{"focus_left", "focus_down", "focus_tap", "focus_tap",
                                                      "back", "target_3", "target_10", "focus_right",
                                                      "focus_up", "focus_tap", "back"}));
}

TEST(PlayWithoutPointer, AStickPushMovesOnceUntilItComesBack) {
    SdlEventTranslator t;
    std::vector<engine::InputEvent> out;
    // 20000 fires, and 32000, 12000 and 25000 still count as the same push. 3000 releases it, so
    // 30000 fires again, and -30000 fires at once because the direction flips.
    const Sint16 values[] = {5000, 20000, 32000, 12000, 25000, 3000, 30000, -30000};
    for (Sint16 v : values) {
        t.Translate(Stick(SDL_CONTROLLER_AXIS_LEFTX, v), out);
    }
    // The other axis is tracked apart: it fires while X is still held.
    t.Translate(Stick(SDL_CONTROLLER_AXIS_LEFTY, 30000), out);
    EXPECT_EQ(Actions(out),
              (std::vector<std::string>{"focus_right", "focus_right", "focus_left", "focus_down"}));
}

TEST(PlayWithoutPointer, WhileTypingArrowsAndBackspaceEditTheField) {
    SdlEventTranslator t;
    t.SetTextEntry(true);
    std::vector<engine::InputEvent> out;
    t.Translate(Key(SDLK_LEFT), out);
    t.Translate(Key(SDLK_BACKSPACE), out);
    EXPECT_TRUE(Actions(out).empty());
    // Both keys still come through, as events other than actions.
    EXPECT_EQ(out.size(), 2u);
}

}  // namespace
