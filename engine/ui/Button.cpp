#include "engine/ui/Button.h"

#include <algorithm>

namespace engine {

int Button::AddListener(std::function<void()> listener) {
    const int id = m_nextId++;
    if (listener) {
        m_listeners.push_back({id, std::move(listener)});
    }
    return id;
}

void Button::RemoveListener(int id) {
    std::erase_if(m_listeners, [id](const Listener& l) { return l.id == id; });
}

void Button::RemoveAllListeners() {
    m_listeners.clear();
}

bool Button::IsClickable() const {
    return m_interactable && isActiveAndEnabled();
}

bool Button::Click() {
    if (!IsClickable()) {
        return false;
    }
    // A copy, so listeners may change the list (or destroy this button's object) while running.
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener& l : listeners) {
        l.fn();
    }
    return true;
}

}  // namespace engine
