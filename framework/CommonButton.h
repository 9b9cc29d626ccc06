// A button that raises one named event when clicked.
//
// It keeps its own click handlers until the engine's Button widget exists; the input layer (or a
// test) calls Click() on a tap. SetEvent replaces every handler with one that raises the event.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class CommonButton final : public engine::Cloneable<CommonButton, engine::Behaviour> {
public:
    CommonButton() = default;
    CommonButton(const CommonButton& other) = default;

    // Stores the name, removes every click handler and adds one that raises the name with an empty
    // EventParam through the current dispatcher.
    void SetEvent(const std::string& eventName);
    const std::string& eventName() const { return m_EventName; }

    void AddListener(std::function<void()> handler);
    void RemoveAllListeners() { m_OnClick.clear(); }
    // Runs the handlers in the order they were added, while the button is active and enabled.
    void Click();

private:
    std::string m_EventName;
    std::vector<std::function<void()>> m_OnClick;
};
