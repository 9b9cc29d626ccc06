// The gift-code popup: a one-line field for the code, a confirm button, a hint line that shows the
// prompt or why a code was refused, and a cover that dims the popup while the server is asked.
//
// GiftCodeController binds the confirm button and drives the popup; the popup only shows. Widgets
// are filled by the scene and may be missing; a missing one is skipped.
#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/BasePopup.h"

namespace Orlix {

class PopupGiftCode final : public engine::Cloneable<PopupGiftCode, BasePopup> {
public:
    static constexpr const char* kHintEnterCode = "Enter gift code here";

    PopupGiftCode() = default;
    PopupGiftCode(const PopupGiftCode& other) = default;

    engine::ObjectHandle<engine::Button> confirmBtn;
    engine::ObjectHandle<engine::InputField> giftCodeInputField;
    engine::ObjectHandle<engine::Text> txtHint;
    // Shown over the popup while a check is waiting for the server.
    engine::ObjectHandle<engine::GameObject> loadingCover;

    // Shows the popup with the confirm button on, an empty field and the prompt, and no cover.
    void Show() override;

    // The code as typed.
    std::string InputText() const;
    // Empties the field and shows `hint`.
    void ShowHint(const std::string& hint, bool isClearInput);
    // Shows or hides the cover; the hint line is hidden while the cover is on.
    void SetActiveLoading(bool isActive);
    bool IsLoading() const;
};

}  // namespace Orlix
