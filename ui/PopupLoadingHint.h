// Shown while the hint's solver takes longer than a second.
#pragma once

#include "ui/BasePopup.h"

namespace Orlix {

class PopupLoadingHint final : public engine::Cloneable<PopupLoadingHint, BasePopup> {
public:
    PopupLoadingHint() = default;
    PopupLoadingHint(const PopupLoadingHint& other) = default;
    bool IsShowing() const { return gameObject() != nullptr && gameObject()->activeSelf(); }
};

}  // namespace Orlix
