/*
 * Drives the gift-code popup's input field, hint and loading cover, where hint and cover are shown
 * in turn, never together; unbound widgets are skipped.
 */
#include "online/PopupGiftCode.h"

#include "engine/core/GameObject.h"
#include "l10n/LocalizationWrapper.h"

namespace Orlix {

void PopupGiftCode::Show() {
    BasePopup::Show();
    if (engine::Button* button = confirmBtn.Get()) {
        button->gameObject()->SetActive(true);
    }
    // Makes the hint visible again in case the popup was last closed while loading.
    SetActiveLoading(false);
    ShowHint(kHintEnterCode, true);
}

std::string PopupGiftCode::InputText() const {
    const engine::InputField* field = giftCodeInputField.Get();
    return field != nullptr ? field->text() : std::string();
}

// Sets the text but not its visibility, so under the cover a new hint stays unseen until loading
// ends.
void PopupGiftCode::ShowHint(const std::string& hint, bool isClearInput) {
    if (engine::InputField* field = giftCodeInputField.Get(); field != nullptr && isClearInput) {
        field->Clear();
    }
    LocalizationWrapper::Translation(txtHint, hint);
}

void PopupGiftCode::SetActiveLoading(bool isActive) {
    if (engine::GameObject* cover = loadingCover.Get()) {
        cover->SetActive(isActive);
    }
    // The cover says what is going on where the hint stands; the answer brings the hint back.
    if (engine::Text* hint = txtHint.Get()) {
        hint->gameObject()->SetActive(!isActive);
    }
}

// Reads the cover's own active flag, so no separate state can drift from it.
bool PopupGiftCode::IsLoading() const {
    const engine::GameObject* cover = loadingCover.Get();
    return cover != nullptr && cover->activeSelf();
}

}  // namespace Orlix
