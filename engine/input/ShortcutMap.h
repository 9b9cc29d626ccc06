// Named keyboard shortcuts: which key (with or without Ctrl) raises which action.
//
// Game code listens to action names ("undo", "restart", "hint", "quit") and never to keys, so
// rebinding is a change here. Keys are SDL key names as SDL_GetKeyName spells them ("Z", "Escape").
#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

namespace actions {
inline constexpr const char* kUndo = "undo";
inline constexpr const char* kRestart = "restart";
inline constexpr const char* kHint = "hint";
inline constexpr const char* kQuit = "quit";
// Focus moves and taps without a pointer (FocusNavigator).
inline constexpr const char* kFocusLeft = "focus_left";
inline constexpr const char* kFocusRight = "focus_right";
inline constexpr const char* kFocusUp = "focus_up";
inline constexpr const char* kFocusDown = "focus_down";
inline constexpr const char* kFocusTap = "focus_tap";
// Closes the top popup (game code listens; nothing happens when no one does).
inline constexpr const char* kBack = "back";
// "target_1" ... "target_10": taps the numbered target (digit keys 1-9 and 0).
inline constexpr const char* kTargetPrefix = "target_";
}  // namespace actions

class ShortcutMap {
public:
    // The default bindings: Ctrl+Z and U undo, R restart, H hint, Escape quit; arrows move the
    // focus, Enter and Space tap it, Backspace goes back, digits 1-9 and 0 tap targets 1-10.
    static ShortcutMap Defaults();

    void Bind(const std::string& key, bool ctrl, const std::string& action);
    void Unbind(const std::string& key, bool ctrl);
    // The action bound to a key press; a Ctrl binding wins over the plain one when Ctrl is held.
    std::optional<std::string> ActionFor(const std::string& key, bool ctrl) const;

private:
    std::map<std::pair<std::string, bool>, std::string> m_Bindings;
};

}  // namespace engine
