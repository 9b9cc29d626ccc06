#include "ui/BasePopup.h"

#include "engine/ui/Button.h"

namespace Orlix {

void BasePopup::Awake() {
    if (engine::GameObject* close = buttonClose.Get()) {
        if (auto* button = close->GetComponent<engine::Button>()) {
            engine::ObjectHandle<BasePopup> self(this);
            button->AddListener([self] {
                if (BasePopup* popup = self.Get()) {
                    popup->Hide();
                }
            });
        }
    }
}

void BasePopup::Show() {
    gameObject()->SetActive(true);
    for (const auto& listener : onPopupShow) {
        if (listener) {
            listener();
        }
    }
    isHaveShowFirstTime = true;
    gameObject()->SetAsLastSibling();
}

void BasePopup::Hide() {
    gameObject()->SetActive(false);
    for (const auto& listener : onPopupHide) {
        if (listener) {
            listener();
        }
    }
}

}  // namespace Orlix
