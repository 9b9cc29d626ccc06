// A button that raises one named event when clicked: it drives the engine Button on its own object.
//
// The event name is designer data: a copy made by Instantiate (whose Button has no listeners) binds
// the name again when it wakes.
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "framework/BaseBehaviour.h"

namespace Orlix {

class CommonButton final : public engine::Cloneable<CommonButton, BaseBehaviour> {
public:
    CommonButton() = default;
    CommonButton(const CommonButton& other) : Cloneable(other), m_EventName(other.m_EventName) {}

    // Stores the name, removes every click listener from the button and adds one that raises the
    // name with an empty EventParam through the current dispatcher. Logged as an error, with the
    // name kept, when the object has no Button.
    void SetEvent(const std::string& eventName);
    const std::string& eventName() const { return m_EventName; }
    // The Button on this object, or nullptr.
    engine::Button* button() { return SingleGet<engine::Button>(); }

    void Awake() override;

private:
    std::string m_EventName;
};

}  // namespace Orlix
