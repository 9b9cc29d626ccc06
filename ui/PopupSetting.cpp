/*
 * Binds the settings buttons and keeps the sound and vibration marks in step with the player
 * record. A toggle changes the record first, then redraws the marks and logs the state read back
 * from it, so both follow the record. The shop, gift code and language buttons open other popups,
 * found by name in the UIGroup, and hide this one.
 */
#include "ui/PopupSetting.h"

#include "config/Game.h"
#include "framework/Pool.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"
#include "ui/ScreenAnalytics.h"
#include "ui/ScreenHooks.h"
#include "ui/UIGroup.h"

namespace Orlix {

namespace {

void Push(const char* name) {
    Orlix::ScreenAnalytics::PushLevelEvent(name);
}

Orlix::PlayerSecret& Player() {
    return *Orlix::Pool::Get<Orlix::PlayerSecret>();
}

}  // namespace

void PopupSetting::OnSetUp() {
    BasePopup::OnSetUp();
    Bind(buttonVibrate, [this] { OnVibrateClick(); });
    Bind(ButtonSound, [this] { OnSoundClick(); });
    Bind(buttonGiftCode, [this] { OnClickGiftCode(); });
    Bind(buttonFeedback, [this] { OnClickFeedback(); });
    Bind(buttonShop, [this] { OnClickShop(); });
    Bind(buttonLanguage, [this] { OnLanguageClick(); });
    Bind(buttonPrivacy, [] { Orlix::ScreenHooks::Get().openPrivacy(); });
    if (engine::Button* giftCode = buttonGiftCode.Get()) {
        giftCode->gameObject()->SetActive(true);
    }
    InitSettingButton();
}

// Runs at set-up and again at each Show, so the marks and the level-list button pick up changes
// made while the popup was closed.
void PopupSetting::InitSettingButton() {
    Player().SetDefaultSoundAndVibrate();
    RefreshMarks();
    if (engine::Button* levels = buttonLvl.Get()) {
        levels->gameObject()->SetActive(Orlix::Pool::Get<Orlix::Game>()->isHaveLevelList);
    }
}

void PopupSetting::Show() {
    BasePopup::Show();
    InitSettingButton();
    Push("setting_popup_show");
}

void PopupSetting::OnSoundClick() {
    Player().SetSound();
    RefreshMarks();
    // Read after SetSound, so the event names the state the tap led to, not the one before it.
    Push(Player().isSoundOn ? "setting_sound_on" : "setting_sound_off");
}

void PopupSetting::OnVibrateClick() {
    Player().SetHapticFeedback();
    RefreshMarks();
    Push(Player().isHapticFeedback ? "setting_haptic_feedback_on" : "setting_haptic_feedback_off");
}

void PopupSetting::OnClickGiftCode() {
    ShowPopupNamed(kGiftCodePopup);
    Hide();
}

void PopupSetting::OnClickShop() {
    Hide();
    ShowPopupNamed(kShopPopup);
}

void PopupSetting::OnLanguageClick() {
    Hide();
    ShowPopupNamed(kLanguagePopup);
}

void PopupSetting::OnClickFeedback() {
    Orlix::ScreenHooks::Get().sendEmail();
}

void PopupSetting::RefreshMarks() {
    const Orlix::PlayerSecret& player = Player();
    // The marks stand for "off", hence the negated flags.
    if (engine::GameObject* mark = m_CancelVibrate.Get()) {
        mark->SetActive(!player.isHapticFeedback);
    }
    if (engine::GameObject* mark = m_CancelSound.Get()) {
        mark->SetActive(!player.isSoundOn);
    }
}

// A missing group or an unknown name is logged and nothing opens; the caller gets no result.
void PopupSetting::ShowPopupNamed(const char* name) {
    Orlix::UIGroup* ui = Orlix::Pool::Get<Orlix::UIGroup>();
    Orlix::BasePopup* popup = ui != nullptr ? ui->GetPopupNamed(name) : nullptr;
    if (popup == nullptr) {
        platform::LogWarning(std::string("PopupSetting: no popup named ") + name);
        return;
    }
    popup->Show();
}

}  // namespace Orlix
