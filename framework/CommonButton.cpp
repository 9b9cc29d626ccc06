/*
 * Ties a button's click to a named event; SetEvent makes the binding and Awake repeats it for a
 * name already stored.
 */
#include "framework/CommonButton.h"

#include "engine/core/GameObject.h"
#include "framework/EventController.h"
#include "platform/Log.h"

namespace Orlix {

void CommonButton::SetEvent(const std::string& eventName) {
    m_EventName = eventName;
    engine::Button* target = button();
    if (target == nullptr) {
        platform::LogError("CommonButton on " +
                           (gameObject() != nullptr ? gameObject()->name() : std::string("?")) +
                           " has no Button");
        return;
    }
    target->RemoveAllListeners();
    // The lambda keeps its own copy of the name, because the caller's string may be gone when the
    // click comes.
    target->AddListener([name = eventName]() { Orlix::EventController::RaiseEvent(name, EventParam()); });
}

void CommonButton::Awake() {
    if (!m_EventName.empty()) {
        SetEvent(m_EventName);
    }
}

}  // namespace Orlix
