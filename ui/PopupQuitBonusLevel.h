// Asks whether to leave the bonus level; quitting drops the bonus level's extra-tube state and
// builds the next normal level. Opened by the play screen's bonus-level back button.
#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "ui/BasePopup.h"

namespace Orlix {

class PopupQuitBonusLevel final : public engine::Cloneable<PopupQuitBonusLevel, BasePopup> {
public:
    PopupQuitBonusLevel() = default;
    PopupQuitBonusLevel(const PopupQuitBonusLevel& other) = default;

    engine::ObjectHandle<engine::Button> btnQuit;

    void OnQuitClick();

protected:
    void OnSetUp() override;
};

}  // namespace Orlix
