/*
 * Maps a key name plus a Ctrl flag to one action name. Defaults fills a map through Bind, later
 * Bind and Unbind calls change single entries, and ActionFor looks up a key press without changing
 * anything.
 */
#include "engine/input/ShortcutMap.h"

namespace engine {

ShortcutMap ShortcutMap::Defaults() {
    ShortcutMap map;
    map.Bind("Z", true, actions::kUndo);
    map.Bind("U", false, actions::kUndo);
    map.Bind("R", false, actions::kRestart);
    map.Bind("H", false, actions::kHint);
    map.Bind("Escape", false, actions::kQuit);
    map.Bind("Left", false, actions::kFocusLeft);
    map.Bind("Right", false, actions::kFocusRight);
    map.Bind("Up", false, actions::kFocusUp);
    map.Bind("Down", false, actions::kFocusDown);
    for (const char* key : {"Return", "Keypad Enter", "Space"}) {
        map.Bind(key, false, actions::kFocusTap);
    }
    map.Bind("Backspace", false, actions::kBack);
    for (int digit = 1; digit <= 10; ++digit) {
        // For 10 the key wraps to "0" (10 % 10) while the action keeps the full number, target_10.
        map.Bind(std::to_string(digit % 10), false, actions::kTargetPrefix + std::to_string(digit));
    }
    return map;
}

void ShortcutMap::Bind(const std::string& key, bool ctrl, const std::string& action) {
    m_Bindings[{key, ctrl}] = action;
}

void ShortcutMap::Unbind(const std::string& key, bool ctrl) {
    m_Bindings.erase({key, ctrl});
}

std::optional<std::string> ShortcutMap::ActionFor(const std::string& key, bool ctrl) const {
    // With Ctrl held but no Ctrl binding, the search falls through to the plain one, so Ctrl+R
    // still gives restart under the defaults.
    if (ctrl) {
        auto it = m_Bindings.find({key, true});
        if (it != m_Bindings.end()) {
            return it->second;
        }
    }
    auto it = m_Bindings.find({key, false});
    if (it != m_Bindings.end()) {
        return it->second;
    }
    return std::nullopt;
}

}  // namespace engine
