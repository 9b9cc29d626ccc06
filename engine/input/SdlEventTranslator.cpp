/*
 * Sorts each SDL event in one switch and appends at most one engine event to the caller's list.
 * Mouse and touch share one pointer: m_MouseDown and m_FingerActive lock each other out, so they
 * are never both set and a press ends on the device that began it. Key presses go either to text
 * editing or to shortcuts, depending on m_TextEntry. Sticks and window state are remembered
 * between calls, so that only changes are reported. Window metrics should be set before pointer
 * events are translated, since positions are scaled with them.
 */
#include "engine/input/SdlEventTranslator.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_touch.h>

#include <cstdlib>

namespace engine {

namespace {

InputEvent Pointer(InputEvent::Kind kind, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

// None means the key does no editing; Translate then emits nothing for it during text entry and
// waits for SDL_TEXTINPUT instead.
EditKey EditKeyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return EditKey::Backspace;
        case SDLK_DELETE:
            return EditKey::Delete;
        case SDLK_LEFT:
            return EditKey::Left;
        case SDLK_RIGHT:
            return EditKey::Right;
        case SDLK_HOME:
            return EditKey::Home;
        case SDLK_END:
            return EditKey::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return EditKey::Enter;
        default:
            return EditKey::None;
    }
}

InputEvent Action(const char* name) {
    InputEvent e;
    e.kind = InputEvent::Kind::Action;
    e.text = name;
    return e;
}

// Null marks a button without an action, which Translate skips.
const char* GamepadButtonAction(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return actions::kFocusLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return actions::kFocusRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return actions::kFocusUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return actions::kFocusDown;
        case SDL_CONTROLLER_BUTTON_A:
            return actions::kFocusTap;
        case SDL_CONTROLLER_BUTTON_B:
            return actions::kBack;
        default:
            return nullptr;
    }
}

}  // namespace

// A failed start only leaves m_GamepadsOn false; mouse, touch and keys are translated all the
// same.
SdlEventTranslator::SdlEventTranslator(ShortcutMap shortcuts) : m_Shortcuts(std::move(shortcuts)) {
    // Attached controllers then arrive as SDL_CONTROLLERDEVICEADDED events.
    m_GamepadsOn = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// SDL counts subsystem starts, so the quit must match a start that succeeded; an extra one could
// take the controllers from another user of SDL.
SdlEventTranslator::~SdlEventTranslator() {
    if (m_GamepadsOn) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// Zero or negative metrics become 1, so a position is never multiplied by zero or mirrored. With
// scale 2 a mouse x of 100 becomes pixel 200; with width 800 a touch x of 0.5 becomes pixel 400.
void SdlEventTranslator::SetWindowMetrics(float pixelScale, int widthPixels, int heightPixels) {
    m_PixelScale = pixelScale > 0.0f ? pixelScale : 1.0f;
    m_Width = widthPixels > 0 ? widthPixels : 1;
    m_Height = heightPixels > 0 ? heightPixels : 1;
}

void SdlEventTranslator::Translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
    switch (ev.type) {
        case SDL_QUIT: {
            InputEvent e;
            e.kind = InputEvent::Kind::QuitRequest;
            out.push_back(e);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Ignoring the mouse while a finger is down cannot lose a release: a finger is not
            // accepted while m_MouseDown is set, so no mouse press is open at that point.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT ||
                m_FingerActive) {
                break;
            }
            const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            if (down == m_MouseDown) {
                break;  // a repeated press or a release without a press
            }
            m_MouseDown = down;
            // SDL reports the mouse in window points, unlike touches, hence the pixel scale here
            // and the window size there.
            out.push_back(Pointer(down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
                                  static_cast<float>(ev.button.x) * m_PixelScale,
                                  static_cast<float>(ev.button.y) * m_PixelScale));
            break;
        }
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || m_FingerActive) {
                break;
            }
            // Moves are passed on whether or not the button is held.
            out.push_back(Pointer(InputEvent::Kind::PointerMove,
                                  static_cast<float>(ev.motion.x) * m_PixelScale,
                                  static_cast<float>(ev.motion.y) * m_PixelScale));
            break;
        case SDL_FINGERDOWN:
            // A finger is also refused while the mouse button is held; otherwise two presses would
            // reach the engine with no release between them.
            if (m_FingerActive || m_MouseDown) {
                break;  // one touch at a time
            }
            m_FingerActive = true;
            m_Finger = ev.tfinger.fingerId;
            out.push_back(Pointer(InputEvent::Kind::PointerDown, ev.tfinger.x * static_cast<float>(m_Width),
                                  ev.tfinger.y * static_cast<float>(m_Height)));
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL tells fingers apart by id, so a second finger can neither drag nor release the
            // pointer that the first one holds.
            if (!m_FingerActive || ev.tfinger.fingerId != m_Finger) {
                break;
            }
            const bool up = ev.type == SDL_FINGERUP;
            // Freeing the pointer here lets the next SDL_FINGERDOWN claim it. A finger already
            // resting on the screen does not take over, because motion alone never sets
            // m_FingerActive.
            if (up) {
                m_FingerActive = false;
            }
            out.push_back(Pointer(up ? InputEvent::Kind::PointerUp : InputEvent::Kind::PointerMove,
                                  ev.tfinger.x * static_cast<float>(m_Width),
                                  ev.tfinger.y * static_cast<float>(m_Height)));
            break;
        }
        case SDL_TEXTINPUT:
            if (m_TextEntry) {
                InputEvent e;
                e.kind = InputEvent::Kind::Text;
                e.text = ev.text.text;
                out.push_back(e);
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = ev.key.keysym.sym;
            const bool ctrl = (ev.key.keysym.mod & KMOD_CTRL) != 0;
            // This branch comes before the repeat check, so holding Backspace keeps deleting. Its
            // break also keeps Ctrl combinations from raising shortcuts while a field is being
            // edited; Escape alone falls through to them.
            if (m_TextEntry && key != SDLK_ESCAPE) {
                const EditKey edit = EditKeyFor(key);
                if (edit != EditKey::None) {
                    InputEvent e;
                    e.kind = InputEvent::Kind::Edit;
                    e.key = edit;
                    out.push_back(e);
                }
                break;  // printable keys arrive as SDL_TEXTINPUT
            }
            // A held key raises its shortcut once, not at the keyboard's repeat rate.
            if (ev.key.repeat != 0) {
                break;
            }
            // The map is keyed by SDL's key names, so the key code is turned into its name first;
            // an unbound key yields no action.
            if (auto action = m_Shortcuts.ActionFor(SDL_GetKeyName(key), ctrl)) {
                InputEvent e;
                e.kind = InputEvent::Kind::Action;
                e.text = *action;
                out.push_back(e);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while in the removed event it is an instance id, so
            // the two cannot be swapped. SDL sends button and axis events only for controllers
            // that are open.
            SDL_GameControllerOpen(ev.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // The lookup gives null for a controller that was not opened, so there is nothing to
            // close.
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(ev.cdevice.which)) {
                SDL_GameControllerClose(pad);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            // Only the press counts; button releases fall to the default case.
            if (const char* action = GamepadButtonAction(ev.cbutton.button)) {
                out.push_back(Action(action));
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const bool horizontal = ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            if (!horizontal && ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) {
                break;
            }
            // Past half way is a push; back under a quarter lets the next push count.
            int& push = m_StickPush[{ev.caxis.which, ev.caxis.axis}];
            const int value = ev.caxis.value;
            // Between the two thresholds the old state stays, so a stick trembling near half way
            // does not repeat. Readings of 20000, 10000, 20000 give 1, 1, 1 and one action; after
            // 5000 the state is 0 and a further 20000 acts again. A jump from 20000 to -20000 acts
            // at once, as the sign differs.
            const int now = value > 16384 ? 1 : value < -16384 ? -1 : (std::abs(value) < 8192 ? 0 : push);
            if (now != push && now != 0) {
                // SDL's vertical stick axis grows downwards, so a positive value means down.
                out.push_back(Action(horizontal ? (now > 0 ? actions::kFocusRight : actions::kFocusLeft)
                                                : (now > 0 ? actions::kFocusDown : actions::kFocusUp)));
            }
            // Stored even when no action was sent, since the return to 0 is what arms the next
            // push. A new axis starts at 0 because the map creates its entry that way.
            push = now;
            break;
        }
        case SDL_WINDOWEVENT: {
            // Taken before the flags change, to be compared with the state after the inner switch.
            const bool wasPaused = m_Minimised || m_FocusLost;
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                    m_RedrawRequested = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m_FocusLost = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_FocusLost = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    m_Minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    m_Minimised = false;
                    m_RedrawRequested = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    m_RedrawRequested = true;
                    InputEvent e;
                    e.kind = InputEvent::Kind::Resize;
                    // The event carries no size; it only says that the size changed.
                    out.push_back(e);
                    break;
                }
                case SDL_WINDOWEVENT_CLOSE: {
                    InputEvent e;
                    e.kind = InputEvent::Kind::QuitRequest;
                    out.push_back(e);
                    break;
                }
                default:
                    break;
            }
            const bool paused = m_Minimised || m_FocusLost;
            // Two causes make one pause. If focus is lost and the window is then minimised, only
            // the first sends paused = true; when it is restored, paused = false waits until focus
            // is back too.
            if (paused != wasPaused) {
                InputEvent e;
                e.kind = InputEvent::Kind::Pause;
                e.paused = paused;
                out.push_back(e);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
