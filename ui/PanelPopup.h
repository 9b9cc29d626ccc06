// A popup whose screen is built by another subsystem: a titled panel that opens, closes and takes
// events, found by its object's name (UIGroup::GetPopupNamed).
#pragma once

#include "ui/BasePopup.h"

namespace Orlix {

class PanelPopup final : public engine::Cloneable<PanelPopup, BasePopup> {
public:
    PanelPopup() = default;
    PanelPopup(const PanelPopup& other) = default;
};

}  // namespace Orlix
