// render-screens pictures of the play screen, the level-end screens, the reward effects and the
// popups of the screen layer.
#include <chrono>
#include <thread>

#include "app/cli/ScreenShots.h"
#include "config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "player/LiveData.h"
#include "player/PlayerSecret.h"
#include "ui/GamePopups.h"
#include "ui/PopupLive.h"
#include "ui/UIGroup.h"

namespace Orlix {

namespace {

// The consent service answers from the stand-ins' thread after its latency in real time, however
// fast the fixed-step frames go: wait for the terms panel (at most 10 s), then let it settle.
void WaitForConsentPanel(cli::ScreenStage& s) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const engine::GameObject* panel = s.Find("ConsentCanvas/PanelConsent");
    while (panel != nullptr && !panel->activeInHierarchy() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        s.Frames(1);
    }
    s.Seconds(1.0f);
}

using cli::ScreenStage;
using Overrides = std::vector<std::pair<std::string, std::string>>;

// Pictures the play screen, level endings, reward effects and popups. Each entry pairs flag
// overrides, fixed before the scene is built, with a set-up that changes player data, triggers a
// screen and then runs frames; how long it runs decides which moment of an animation is caught.
// Win, ShowPopup and Lives hold the steps that several entries share.
const Overrides kGiftV1 = {{"isHaveLevelGift", "true"}, {"gameOverScreenVersion", "1"}};
const Overrides kGiftV2 = {{"isHaveLevelGift", "true"}, {"gameOverScreenVersion", "2"}};

// Wins the level on the board with its gift progress at `progress` and waits for the buttons.
std::function<void(ScreenStage&)> Win(float progress, float seconds = 1.2f) {
    return [progress, seconds](ScreenStage& s) {
        // The progress is stored before the game-over event, so the level-end screen can start
        // from it.
        s.Player().giftProgressValue = progress;
        ScreenStage::Raise(EventList::GamePlay::GAME_OVER);
        s.Seconds(seconds);
    };
}

void ShowPopup(ScreenStage& s, const char* name, float seconds = 0.6f) {
    if (Orlix::BasePopup* popup = s.UI().GetPopupNamed(name)) {
        popup->Show();
    }
    s.Seconds(seconds);
}

void Lives(ScreenStage& s, int amount) {
    if (!s.Player().liveData) {
        s.Player().liveData.emplace();
        s.Player().liveData->Init();
    }
    // Lives spent as the game spends them, so the refill countdown runs.
    while (s.Player().liveData->liveAmount > amount) {
        s.Player().liveData->UseLife();
    }
    s.Player().liveData->liveAmount = amount;
    s.UI().liveBarUI.Get()->UpdateBar(*s.Player().liveData, Orlix::Pool::Get<GameConfig>()->liveConfig);
    PopupLive* popup = s.UI().GetPopup<PopupLive>();
    if (amount >= 5) {
        popup->Show(LivePopupShowType::FullLive);
    } else {
        popup->Show();
        popup->ClearGroup();
        popup->ShowBuyGroup();
    }
    s.Seconds(0.6f);
}

const cli::ScreenShotRegistration kScreens({
    {"play", {}, {}},
    {"win_gift_v1", kGiftV1, Win(0.3f)},
    {"win_gift_v2", kGiftV2, Win(0.3f)},
    {"win_gift_full_v1", kGiftV1, Win(0.95f)},
    {"win_gift_full_v2", kGiftV2, Win(0.95f)},
    {"win_old", {{"isHaveLevelGift", "false"}}, Win(0.0f)},
    {"win_old_sort_water", {{"isHaveLevelGift", "false"}, {"isPeltoWinScreen", "true"}}, Win(0.0f, 2.0f)},
    {"win_banner_mid", kGiftV1, Win(0.3f, 0.15f)},
    {"coin_claim",
     {},
     [](ScreenStage& s) {
         ScreenStage::RaiseAmount(EventList::GamePlay::ADD_MONEY, 25);
         s.Seconds(0.35f);
     }},
    {"card_reveal",
     {},
     [](ScreenStage& s) {
         s.UI().ReceiveItemEffect()->StartEffect(1, 7);
         // Half-way through the turn: the card is narrow and about to show its face.
         s.Seconds(0.3f + 0.3f + 0.1f);
     }},
    {"card_reveal_open",
     {},
     [](ScreenStage& s) {
         s.UI().ReceiveItemEffect()->StartEffect(1, 7);
         s.Seconds(1.5f);
     }},
    {"settings_sound_on",
     {},
     [](ScreenStage& s) {
         s.Player().isSoundOn = true;
         s.Player().isHapticFeedback = true;
         ShowPopup(s, "PopupSetting");
     }},
    {"settings_sound_off",
     {},
     [](ScreenStage& s) {
         s.Player().isSoundOn = false;
         s.Player().isHapticFeedback = true;
         ShowPopup(s, "PopupSetting");
     }},
    {"rating", {}, [](ScreenStage& s) { ShowPopup(s, "PopupRating"); }},
    {"preview", {{"isHaveLive", "true"}}, [](ScreenStage& s) { ShowPopup(s, "PopupLevelPreview"); }},
    {"bonus_offer",
     {{"isHaveBonusLevel", "true"}},
     [](ScreenStage& s) { ShowPopup(s, "PopupBonusLevel", 0.5f); }},
    {"bonus_offer_skip",
     {{"isHaveBonusLevel", "true"}, {"isHaveBonusLevelWatchAds", "true"}},
     [](ScreenStage& s) { ShowPopup(s, "PopupBonusLevel", 1.2f); }},
    {"quit_bonus",
     {{"isHaveBonusLevel", "true"}, {"isBonusLevelHaveBackBtn", "true"}},
     [](ScreenStage& s) { ShowPopup(s, "PopupQuitBonusLevel"); }},
    {"lives_full", {{"isHaveLive", "true"}}, [](ScreenStage& s) { Lives(s, 5); }},
    {"lives_empty", {{"isHaveLive", "true"}}, [](ScreenStage& s) { Lives(s, 0); }},
    {"language", {}, [](ScreenStage& s) { ShowPopup(s, "PopupLanguage"); }},
    {"gift_code", {}, [](ScreenStage& s) { ShowPopup(s, "PopupGiftCode"); }},
    {"consent", {}, WaitForConsentPanel, false, false, true},
});

}  // namespace

}  // namespace Orlix
