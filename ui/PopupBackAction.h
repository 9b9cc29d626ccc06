// The "back" action (Backspace, a gamepad's B): hides the popup shown on top, as its close button
// would. Without a popup showing the action is left to others.
//
// Sits on the UI group's object; listens while it is enabled.
#pragma once

#include "engine/core/Behaviour.h"

namespace Orlix {

class PopupBackAction final : public engine::Cloneable<PopupBackAction, engine::Behaviour> {
public:
    PopupBackAction() = default;
    PopupBackAction(const PopupBackAction& other) : Cloneable(other) {}

    // Hides the topmost showing popup; false when none shows.
    bool CloseTopPopup();

    void OnEnable() override;
    void OnDisable() override;

private:
    int m_Listener = 0;
};

}  // namespace Orlix
