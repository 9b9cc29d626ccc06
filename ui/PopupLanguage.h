// The language popup: one button per language; a click records the language in the player record,
// switches the localisation store and re-renders every text on screen at once.
//
// The buttons are the ButtonLanguage components below the popup, collected at set-up. The chosen
// language's button wears selectSprite/selectColor (face and caption colour), the others
// deselectSprite/deselectColor. Opened from the settings popup's language button, which hides the
// settings popup first.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/SpriteRef.h"
#include "ui/BasePopup.h"
#include "ui/ButtonLanguage.h"

namespace Orlix {

class PopupLanguage final : public engine::Cloneable<PopupLanguage, BasePopup> {
public:
    PopupLanguage() = default;
    PopupLanguage(const PopupLanguage& other);

    engine::SpriteRef selectSprite = "ui_btn_popup_green";
    engine::Color selectColor = engine::Color::white();
    engine::SpriteRef deselectSprite = "ui_btn_popup";
    engine::Color deselectColor = engine::Color::FromRgba8(210, 220, 255);
    std::vector<engine::ObjectHandle<ButtonLanguage>> listBtnLanguage;

    // Shows the popup with the recorded language's button selected (none without a record).
    void Show() override;
    // What a click on the button does (also reachable without a pointer).
    void OnClickLanguage(ButtonLanguage* button);

protected:
    void OnSetUp() override;

private:
    void DeselectAll();
    void Look(ButtonLanguage* button, bool isSelected) const;
};

}  // namespace Orlix
