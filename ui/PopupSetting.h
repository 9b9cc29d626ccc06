// The settings popup: the sound and vibration toggles, each with a crossed mark while it is off,
// and the ways out to the shop, the language choice, gift codes, support mail and the privacy page.
//
// Its buttons are bound on its first activation, which also applies the first-start sound and
// vibration defaults (SetDefaultSoundAndVibrate). The shop, language and gift-code popups are found
// by name in the popup container, so each opens once its own subsystem has put it there; mail and
// the privacy page go through ScreenHooks.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "ui/BasePopup.h"

namespace Orlix {

class PopupSetting final : public engine::Cloneable<PopupSetting, BasePopup> {
public:
    PopupSetting() = default;
    PopupSetting(const PopupSetting& other) = default;

    // The popups it opens, by the names of their objects.
    static constexpr const char* kShopPopup = "PopupShopTab";
    static constexpr const char* kLanguagePopup = "PopupLanguage";
    static constexpr const char* kGiftCodePopup = "PopupGiftCode";

    engine::ObjectHandle<engine::Button> buttonLvl;
    engine::ObjectHandle<engine::Button> buttonVibrate;
    engine::ObjectHandle<engine::Button> buttonShop;
    engine::ObjectHandle<engine::Button> ButtonSound;
    engine::ObjectHandle<engine::Button> buttonGiftCode;
    engine::ObjectHandle<engine::Button> buttonFeedback;
    engine::ObjectHandle<engine::Button> buttonLanguage;
    engine::ObjectHandle<engine::Button> buttonPrivacy;
    engine::ObjectHandle<engine::GameObject> m_CancelVibrate;
    engine::ObjectHandle<engine::GameObject> m_CancelSound;

    void Show() override;
    // Applies the first-start defaults once, then the marks and the level-list button.
    void InitSettingButton();
    void OnSoundClick();
    void OnVibrateClick();
    void OnClickGiftCode();
    void OnClickShop();
    void OnLanguageClick();
    void OnClickFeedback();

protected:
    void OnSetUp() override;

private:
    void RefreshMarks();
    static void ShowPopupNamed(const char* name);
};

}  // namespace Orlix
