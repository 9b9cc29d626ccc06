// Turns SDL events into engine InputEvents: one pointer for mouse and touch, text, editing keys,
// shortcut actions, close, focus and minimise.
//
// Touch: only the first finger down is followed until it lifts; other fingers are ignored, and the
// mouse events SDL synthesises from touches are dropped so a tap is not seen twice. While text
// entry is on (an input field has focus) printable keys are text, not shortcuts; Escape still acts.
#pragma once

#include <SDL2/SDL_events.h>

#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/ShortcutMap.h"

namespace engine {

class SdlEventTranslator {
public:
    explicit SdlEventTranslator(ShortcutMap shortcuts = ShortcutMap::Defaults());

    // Physical pixels per window point and the window size in pixels (for touch coordinates, which
    // SDL gives as fractions of the window).
    void SetWindowMetrics(float pixelScale, int widthPixels, int heightPixels);
    void SetTextEntry(bool on) { m_TextEntry = on; }
    bool TextEntry() const { return m_TextEntry; }
    ShortcutMap& Shortcuts() { return m_Shortcuts; }

    // Appends what `event` means to `out` (often nothing).
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    ShortcutMap m_Shortcuts;
    float m_PixelScale = 1.0f;
    int m_Width = 1;
    int m_Height = 1;
    bool m_TextEntry = false;
    bool m_MouseDown = false;
    bool m_FingerActive = false;
    SDL_FingerID m_Finger = 0;
    bool m_Minimised = false;
    bool m_FocusLost = false;
};

}  // namespace engine
