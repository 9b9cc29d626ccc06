/*
 * Collects the language buttons below the popup and draws one of them as selected. Each selection
 * first resets all buttons and then marks one, so the previously selected button need not be
 * remembered.
 */
#include "ui/PopupLanguage.h"

#include "engine/ui/Image.h"
#include "framework/Pool.h"
#include "l10n/LocalizationWrapper.h"
#include "player/PlayerSecret.h"

namespace Orlix {

// Copies the look settings only. listBtnLanguage starts empty and is filled by OnSetUp from the
// buttons below this popup.
PopupLanguage::PopupLanguage(const PopupLanguage& other)
    : Cloneable(other),
      selectSprite(other.selectSprite),
      selectColor(other.selectColor),
      deselectSprite(other.deselectSprite),
      deselectColor(other.deselectColor) {}

void PopupLanguage::OnSetUp() {
    BasePopup::OnSetUp();
    listBtnLanguage.clear();
    if (gameObject() == nullptr) {
        return;
    }
    for (ButtonLanguage* button : gameObject()->GetComponentsInChildren<ButtonLanguage>(true)) {
        listBtnLanguage.emplace_back(button);
        // The closure keeps a handle, so a button that no longer exists arrives as null and
        // OnClickLanguage ignores it.
        Bind(button->btn, [this, handle = engine::ObjectHandle<ButtonLanguage>(button)] {
            OnClickLanguage(handle.Get());
        });
    }
}

void PopupLanguage::Look(ButtonLanguage* button, bool isSelected) const {
    if (engine::Button* btn = button->btn.Get()) {
        if (auto* face = btn->gameObject()->GetComponent<engine::Image>()) {
            face->SetSprite(isSelected ? selectSprite : deselectSprite);
        }
    }
    if (engine::Text* text = button->txtLanguage.Get()) {
        text->SetColor(isSelected ? selectColor : deselectColor);
    }
}

void PopupLanguage::DeselectAll() {
    for (const auto& handle : listBtnLanguage) {
        if (ButtonLanguage* button = handle.Get()) {
            Look(button, false);
        }
    }
}

void PopupLanguage::Show() {
    BasePopup::Show();
    DeselectAll();
    const auto& recorded = Orlix::Pool::Get<Orlix::PlayerSecret>()->currentLanguage;
    if (!recorded) {
        return;
    }
    // If no button carries the recorded language, all of them stay deselected.
    for (const auto& handle : listBtnLanguage) {
        if (ButtonLanguage* button = handle.Get(); button != nullptr && button->languageName == *recorded) {
            Look(button, true);
            return;
        }
    }
}

void PopupLanguage::OnClickLanguage(ButtonLanguage* button) {
    if (button == nullptr) {
        return;
    }
    DeselectAll();
    Look(button, true);
    Orlix::Pool::Get<Orlix::PlayerSecret>()->SetCurLanguage(button->languageName, true);
    // The store has to switch before LocalizeAll, or the texts would be rendered again in the old
    // language.
    Orlix::LocalizationWrapper::ChangeLanguage(platform::LanguageName(button->languageName));
    Orlix::LocalizationWrapper::LocalizeAll(true);
}

}  // namespace Orlix
