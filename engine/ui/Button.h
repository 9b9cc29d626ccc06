// A tappable UI control: calls its click listeners when the pointer is pressed and released on it.
//
// The button is hit through the raycast targets of its own object and its descendants (its image,
// its label when that is a target). A click needs the press and the release on the same button,
// while it is interactable, enabled and active. Listeners run in the order they were added; a
// listener may add or remove listeners, which takes effect from the next click. A copy made by
// Instantiate has no listeners: they are wired by the code that made it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"

namespace engine {

class Button : public Cloneable<Button, Behaviour> {
public:
    Button() = default;
    Button(const Button& other) : Cloneable<Button, Behaviour>(other), m_interactable(other.m_interactable) {}

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    // True while the pointer that pressed this button is still down.
    bool pressed() const { return m_pressed; }

    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }

    // Whether a click would be taken now: interactable, enabled and active in the hierarchy.
    bool IsClickable() const;
    // Runs the listeners when clickable; returns whether it did. Input calls it; tests may too.
    bool Click();

    void SetPressed(bool pressed) { m_pressed = pressed; }

private:
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    bool m_interactable = true;
    bool m_pressed = false;
    int m_nextId = 1;
    std::vector<Listener> m_listeners;
};

}  // namespace engine
