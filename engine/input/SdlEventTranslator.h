// Turns SDL events into engine InputEvents: one pointer for mouse and touch, text, editing keys,
// shortcut actions, gamepad actions, close, focus and minimise.
//
// Gamepads come through SDL's game controller API and its mapping database (SDL's own, plus
// SDL_GAMECONTROLLERCONFIG): each one is opened when it is attached. The D-pad and the left stick
// move the focus (the stick once per push past half way), A taps the focus, B goes back.
//
// Touch: only the first finger down is followed until it lifts; other fingers are ignored, and the
// mouse events SDL synthesises from touches are dropped so a tap is not seen twice. While text
// entry is on (an input field has focus) printable keys are text, not shortcuts; Escape still acts.
#pragma once

#include <SDL2/SDL_events.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/ShortcutMap.h"

namespace engine {

class SdlEventTranslator {
public:
    explicit SdlEventTranslator(ShortcutMap shortcuts = ShortcutMap::Defaults());
    ~SdlEventTranslator();
    SdlEventTranslator(const SdlEventTranslator&) = delete;
    SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;

    // Physical pixels per window point and the window size in pixels (for touch coordinates, which
    // SDL gives as fractions of the window).
    void SetWindowMetrics(float pixelScale, int widthPixels, int heightPixels);
    void SetTextEntry(bool on) { m_TextEntry = on; }
    bool TextEntry() const { return m_TextEntry; }
    // True once after the window was uncovered, shown again or resized: what it showed may be gone,
    // so the next frame is drawn in full even if nothing in it changed.
    bool TakeRedrawRequest() { return std::exchange(m_RedrawRequested, false); }
    ShortcutMap& Shortcuts() { return m_Shortcuts; }

    // Appends what `event` means to `out` (often nothing).
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    ShortcutMap m_Shortcuts;
    float m_PixelScale = 1.0f;
    int m_Width = 1;
    int m_Height = 1;
    bool m_TextEntry = false;
    bool m_RedrawRequested = false;
    bool m_MouseDown = false;
    bool m_FingerActive = false;
    SDL_FingerID m_Finger = 0;
    bool m_Minimised = false;
    bool m_GamepadsOn = false;
    // Which way each stick axis last pushed past half way (-1, 0, 1), by controller and axis.
    std::map<std::pair<SDL_JoystickID, int>, int> m_StickPush;
    bool m_FocusLost = false;
};

}  // namespace engine
