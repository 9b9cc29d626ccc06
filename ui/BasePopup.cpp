/*
 * Runs the life of a popup: set-up attaches click actions to its buttons, showing and hiding
 * switch the object and call the listeners, and destruction detaches everything again. Each click
 * action is remembered with its listener id in m_Bindings, which is what lets Unbind remove
 * exactly the ones this popup added. Callbacks that can outlast their object hold a handle and
 * test it before use.
 */
#include "ui/BasePopup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Orlix {

// m_Bindings and m_BlurFade are left out on purpose: the listener ids belong to the original, and
// a copy holding them would remove the original's click actions in its own Unbind.
BasePopup::BasePopup(const BasePopup& other)
    : BaseBehaviour(other),
      buttonClose(other.buttonClose),
      onPopupShow(other.onPopupShow),
      onPopupHide(other.onPopupHide),
      isHaveShowFirstTime(other.isHaveShowFirstTime) {}

void BasePopup::OnEventRaise(const std::string& gameEvent, EventParam param) {
    (void)gameEvent;
    (void)param;
}

void BasePopup::Show() {
    gameObject()->SetActive(true);
    // A listener may add listeners; the ones added now run from the next showing on.
    const auto listeners = onPopupShow;
    for (const auto& listener : listeners) {
        if (listener) {
            listener();
        }
    }
    // Set after the listeners, so during the first showing they still read false.
    isHaveShowFirstTime = true;
    gameObject()->SetAsLastSibling();
    if (IsHaveEffectBlur()) {
        FadeBackdrop();
    }
}

void BasePopup::Hide() {
    gameObject()->SetActive(false);
    const auto listeners = onPopupHide;
    for (const auto& listener : listeners) {
        if (listener) {
            listener();
        }
    }
}

void BasePopup::SetUpPopup() {
    Unbind();
    OnSetUp();
}

void BasePopup::Awake() {
    SetUpPopup();
}

void BasePopup::OnDestroy() {
    Unbind();
    m_BlurFade.Kill();
}

void BasePopup::OnSetUp() {
    Bind(buttonClose, [this]() { Hide(); });
}

void BasePopup::Bind(const engine::ObjectHandle<engine::Button>& button, std::function<void()> action) {
    engine::Button* target = button.Get();
    if (target == nullptr) {
        return;
    }
    // The button may sit outside the popup and outlive it: the action checks the popup first.
    engine::ObjectHandle<BasePopup> self(this);
    const int id = target->AddListener([self, action = std::move(action)]() {
        if (self.Get() != nullptr) {
            action();
        }
    });
    m_Bindings.push_back(Binding{button, id});
}

void BasePopup::Unbind() {
    for (const Binding& binding : m_Bindings) {
        if (engine::Button* button = binding.button.Get()) {
            button->RemoveListener(binding.listenerId);
        }
    }
    m_Bindings.clear();
}

void BasePopup::FadeBackdrop() {
    engine::GameObject* blur = gameObject()->Find("Blur");
    engine::Image* image = blur != nullptr ? blur->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) {
        return;
    }
    // Showing again during a fade restarts it from clear; without the Kill two tweens would write
    // the same colour.
    m_BlurFade.Kill();
    image->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    engine::ObjectHandle<engine::Image> target(image);
    m_BlurFade = engine::Tweens::To(
                     [target](float alpha) {
                         if (engine::Image* live = target.Get()) {
                             live->SetColor(engine::Color(0.0f, 0.0f, 0.0f, alpha));
                         }
                     },
                     0.0f, 0.95f, 0.5f)
                     .SetTarget(blur);
}

}  // namespace Orlix
