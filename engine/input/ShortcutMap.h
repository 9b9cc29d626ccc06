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
}  // namespace actions

class ShortcutMap {
public:
    // The default bindings: Ctrl+Z and U undo, R restart, H hint, Escape quit.
    static ShortcutMap Defaults();

    void Bind(const std::string& key, bool ctrl, const std::string& action);
    void Unbind(const std::string& key, bool ctrl);
    // The action bound to a key press; a Ctrl binding wins over the plain one when Ctrl is held.
    std::optional<std::string> ActionFor(const std::string& key, bool ctrl) const;

private:
    std::map<std::pair<std::string, bool>, std::string> m_Bindings;
};

}  // namespace engine
