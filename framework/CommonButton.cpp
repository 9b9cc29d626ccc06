#include "framework/CommonButton.h"

#include <utility>

#include "framework/EventController.h"

void CommonButton::SetEvent(const std::string& eventName) {
    m_EventName = eventName;
    m_OnClick.clear();
    m_OnClick.emplace_back([name = eventName]() { Orlix::EventController::RaiseEvent(name, EventParam()); });
}

void CommonButton::AddListener(std::function<void()> handler) {
    if (handler) {
        m_OnClick.push_back(std::move(handler));
    }
}

void CommonButton::Click() {
    if (!isActiveAndEnabled()) {
        return;
    }
    // A handler may change the list (SetEvent from a click): run a copy.
    const auto handlers = m_OnClick;
    for (const auto& handler : handlers) {
        handler();
    }
}
