/*
 * Turns the back action into a close of the topmost popup. OnEnable registers a listener that
 * calls CloseTopPopup and hands its result back to the input system. OnDisable removes that
 * listener by the id kept in m_Listener.
 */
#include "ui/PopupBackAction.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ShortcutMap.h"
#include "ui/BasePopup.h"
#include "ui/UIGroup.h"

namespace Orlix {

bool PopupBackAction::CloseTopPopup() {
    auto* ui = gameObject()->GetComponent<Orlix::UIGroup>();
    engine::GameObject* container = ui != nullptr ? ui->groupPopup.Get() : nullptr;
    if (container == nullptr) {
        return false;
    }
    // The most recently shown popup is the last switched-on child (showing moves it last).
    const auto& children = container->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->activeSelf()) {
            continue;
        }
        // A switched-on child that is not a popup is passed over, and the search goes on to the
        // children before it.
        if (auto* popup = (*it)->GetComponent<BasePopup>()) {
            popup->Hide();
            return true;
        }
    }
    return false;
}

void PopupBackAction::OnEnable() {
    engine::ObjectHandle<PopupBackAction> self(this);
    m_Listener = engine::Input::AddActionListener(engine::actions::kBack, [self] {
        PopupBackAction* action = self.Get();
        // The handle yields null once this object is gone, and the action then counts as not
        // handled.
        return action != nullptr && action->CloseTopPopup();
    });
}

void PopupBackAction::OnDisable() {
    engine::Input::RemoveActionListener(m_Listener);
    m_Listener = 0;
}

}  // namespace Orlix
