/*
 * Switches the parts of the screen layer on and off to match the game flags and the player record,
 * and passes events on to the popups. LocateGroup puts the group in the Pool, where controllers
 * and the layout hooks at the end look it up. Init fills the screens from the record, and UpdateUI
 * repeats the flag-dependent part at each level set-up. Popup lookups, event delivery and the
 * covered-board test share one set of handles, collected on first use. The level end is one of
 * three screens, chosen by flags that are read again at each call.
 */
#include "ui/UIGroup.h"

#include <algorithm>

#include "config/Game.h"
#include "config/GameConfig.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RatioFitScaler.h"
#include "framework/AbTestHooks.h"
#include "framework/BaseController.h"
#include "framework/Pool.h"
#include "platform/Log.h"
#include "player/LiveData.h"
#include "sdk/AdNetwork.h"
#include "player/PlayerSecret.h"
#include "ui/GamePopups.h"

namespace Orlix {

void UIGroup::LocateGroup() {
    Pool::Set<UIGroup>(this);
}

void UIGroup::Init() {
    if (GamePlayUIGroup* screen = gamePlayUIGroup.Get()) {
        screen->Init();
    }
    if (CoinBarUI* bar = coinBarUI.Get()) {
        // The player record must be in the Pool by now.
        bar->SetTextCoin(Pool::Get<PlayerSecret>()->money);
    }
    // The sound and vibration defaults take effect at the first start, not at the settings' first
    // opening: the settings apply them as they would if they were open when the game starts.
    if (PopupSetting* settings = GetPopup<PopupSetting>()) {
        settings->InitSettingButton();
    }
    for (engine::RatioFitScaler* scaler :
         gameObject()->GetComponentsInChildren<engine::RatioFitScaler>(true)) {
        scaler->Recompute();
    }
}

void UIGroup::UpdateUI(const Game& game, PlayerSecret& playerData) {
    // With lives, every level opens on its preview, which marks the level as played once started.
    if (game.isHaveLive) {
        // Cleared before the preview opens; in the other order, a mark set during Show() would be
        // wiped again.
        if (playerData.liveData) {
            playerData.liveData->SetIngame(false);
        }
        if (PopupLevelPreview* preview = GetPopup<PopupLevelPreview>()) {
            preview->Show();
        }
    }
    if (CoinBarUI* bar = coinBarUI.Get()) {
        bar->SetActive(game.IsShowCoinBarInMain());
    }
    if (LiveBarUI* lives = liveBarUI.Get()) {
        lives->SetActive(game.isHaveLive);
        // The bar is refreshed whenever the record has lives data, even if the line above has just
        // hidden it.
        if (playerData.liveData) {
            lives->UpdateBar(*playerData.liveData, Pool::Get<GameConfig>()->liveConfig);
        }
    }
    SetHintUI();
    CreateFakeTextLevel(playerData);
}

void UIGroup::SetHintUI() {
    if (HintUI* hints = hintUI.Get()) {
        hints->ShowButtonGroup();
        hints->SetListHintButtons();
        hints->SetHintButtons();
    }
}

// While LevelName() is 1 the whole play screen is off and a copy of its title stands in for it. At
// any other level name the screen comes back and the copy, if one was made, is hidden. The copy is
// created once and reused on later calls.
void UIGroup::CreateFakeTextLevel(const PlayerSecret& playerData) {
    GamePlayUIGroup* screen = gamePlayUIGroup.Get();
    if (screen == nullptr) {
        return;
    }
    engine::GameObject* screenObject = screen->gameObject();
    if (playerData.LevelName() != 1) {
        screenObject->SetActive(true);
        if (engine::GameObject* copy = m_FakeTxtLevel.Get()) {
            copy->SetActive(false);
        }
        return;
    }
    screenObject->SetActive(false);
    engine::Text* label = screen->levelTxt.Get();
    if (label == nullptr || screenObject->parent() == nullptr) {
        return;
    }
    engine::GameObject* copy = m_FakeTxtLevel.Get();
    if (copy == nullptr) {
        // Goes under the screen's parent, because a child of the switched-off screen would be
        // hidden with it.
        copy = engine::Instantiate(*label->gameObject(), screenObject->parent());
        copy->SetName("FakeTxtLevel");
        m_FakeTxtLevel = engine::ObjectHandle<engine::GameObject>(copy);
    }
    // The text is taken over at each call, so the label must already hold the current title; a
    // later change to the label does not reach the copy until the next call.
    if (auto* text = copy->GetComponent<engine::Text>()) {
        text->SetText(label->text());
    }
    copy->transform()->SetPosition(label->gameObject()->transform()->position());
    // Where the hidden screen draws, so the board's tubes still pass over the title.
    copy->SetSiblingIndex(screenObject->GetSiblingIndex());
    copy->SetActive(true);
}

// ListPopup() is called here for its side effect of collecting the handles. The loop walks the
// handles and not the pointer list, because a popup's handler may call ListPopup() again, which
// clears and refills that list, or may destroy a popup, whose handle then gives null and is
// skipped.
void UIGroup::OnEventRaise(const std::string& gameEvent, const EventParam& param) {
    ListPopup();
    for (const auto& handle : m_ListPopupHandles) {
        if (Orlix::BasePopup* popup = handle.Get()) {
            popup->OnEventRaise(gameEvent, param);
        }
    }
}

void UIGroup::SetTopBarSibling(bool isShowOverPopup) {
    engine::GameObject* bar = topBar.Get();
    engine::GameObject* anchor = nullptr;
    if (isShowOverPopup) {
        anchor = groupPopup.Get();
    } else if (bar != nullptr) {
        // Back home: just above the play screen, or, when the play screen is drawn on the board's
        // canvas, just above the shop's theme backdrop.
        engine::GameObject* screen =
            gamePlayUIGroup.Get() != nullptr ? gamePlayUIGroup.Get()->gameObject() : nullptr;
        engine::GameObject* backdrop =
            backgroundTheme.Get() != nullptr ? backgroundTheme.Get()->gameObject() : nullptr;
        anchor = screen != nullptr && screen->parent() == bar->parent() ? screen : backdrop;
    }
    // Sibling indices can be compared only under one parent, so the bar stays where it is when the
    // anchor is missing or lies elsewhere.
    if (bar == nullptr || anchor == nullptr || bar->parent() != anchor->parent()) {
        return;
    }
    const int barIndex = bar->GetSiblingIndex();
    const int anchorIndex = anchor->GetSiblingIndex();
    // Taking the bar out of its place moves everything behind it down by one. With the bar at 1
    // and the anchor at 4, the anchor slides to 3 and the bar lands at 4, right after it. With the
    // bar at 6 and the anchor at 4, the anchor keeps its place and the bar goes to 5.
    bar->SetSiblingIndex(barIndex < anchorIndex ? anchorIndex : anchorIndex + 1);
}

void UIGroup::SetActiveLoading(bool isActive) {
    if (engine::GameObject* cover = loading.Get()) {
        cover->SetActive(isActive);
    }
}

// Gives null when the scene left the chosen screen out, so callers test the result.
GameOverGroup* UIGroup::OldGameOverScreen() const {
    return Pool::Get<Game>()->isPeltoWinScreen ? gameOverGroupNew.Get() : gameOverGroupOld.Get();
}

void UIGroup::ShowLevelEnd() {
    if (Pool::Get<Game>()->isHaveLevelGift) {
        if (GroupGameOver* screen = gameOverGroup.Get()) {
            screen->StartEffect();
            return;
        }
        platform::LogError("UIGroup: no level-gift screen; the older level end is shown");
    }
    if (GameOverGroup* screen = OldGameOverScreen()) {
        screen->Show();
    }
}

// Goes through all three screens without reading the flags, so a screen opened before a flag
// changed is closed too.
void UIGroup::HideLevelEnd() {
    if (GroupGameOver* screen = gameOverGroup.Get()) {
        screen->gameObject()->SetActive(false);
    }
    for (GameOverGroup* screen : {gameOverGroupOld.Get(), gameOverGroupNew.Get()}) {
        if (screen != nullptr) {
            screen->Hide();
        }
    }
}

bool UIGroup::IsLevelEndShowing() const {
    const GroupGameOver* screen = gameOverGroup.Get();
    if (screen != nullptr && screen->IsShowing()) {
        return true;
    }
    // Of the two older screens, only the one the current flag selects is asked.
    const GameOverGroup* old = OldGameOverScreen();
    return old != nullptr && old->IsShowing();
}

// Tests the click blocker, then the level end and the advert, and walks the popups last. It cannot
// be const, since ListPopup() refills its list.
bool UIGroup::IsBoardCovered() {
    if (const engine::GameObject* blocker = lockAllClick.Get(); blocker != nullptr && blocker->activeInHierarchy()) {
        return true;
    }
    // A full-screen advert is drawn over everything until it is closed.
    if (IsLevelEndShowing() || sdk::AdNetwork::CurrentDisplay().has_value()) {
        return true;
    }
    const std::vector<Orlix::BasePopup*>& popups = ListPopup();
    // activeInHierarchy leaves out a popup that is switched on itself but sits under a
    // switched-off parent.
    return std::any_of(popups.begin(), popups.end(),
                       [](const Orlix::BasePopup* popup) { return popup->gameObject()->activeInHierarchy(); });
}

// The level-gift screen is asked first, and the older screen only when that one is missing or not
// showing.
engine::Button* UIGroup::LevelEndNextButton() const {
    engine::Button* next = nullptr;
    if (GroupGameOver* screen = gameOverGroup.Get(); screen != nullptr && screen->IsShowing()) {
        next = screen->buttonNext.Get();
    } else if (GameOverGroup* old = OldGameOverScreen(); old != nullptr && old->IsShowing()) {
        next = old->nextBtn.Get() != nullptr ? old->nextBtn.Get()->GetComponent<engine::Button>() : nullptr;
    }
    // The condition covers both tests, so a missing button and one that is not visible yet both
    // give nullptr.
    return next != nullptr && next->gameObject()->activeInHierarchy() ? next : nullptr;
}

void UIGroup::SetActiveBackgroundThemeInShop(bool isActive) {
    // A request to switch on while the flag is off counts as off: the backdrop is hidden, and the
    // play screen and top bar are shown.
    const bool isOn = isActive && Pool::Get<Game>()->isShowThemeInShopTopBar;
    if (BackgroundCanvasUI* backdrop = backgroundTheme.Get()) {
        backdrop->gameObject()->SetActive(isOn);
    }
    if (GamePlayUIGroup* screen = gamePlayUIGroup.Get()) {
        screen->gameObject()->SetActive(!isOn);
    }
    if (engine::GameObject* bar = topBar.Get()) {
        bar->SetActive(!isOn);
    }
}

EffectCoinClaim* UIGroup::CoinEffect() {
    engine::GameObject* effects = groupEffect.Get();
    return effects != nullptr ? effects->GetComponentInChildren<EffectCoinClaim>(true) : nullptr;
}

EffectReceiveItem* UIGroup::ReceiveItemEffect() {
    engine::GameObject* effects = groupEffect.Get();
    return effects != nullptr ? effects->GetComponentInChildren<EffectReceiveItem>(true) : nullptr;
}

// Picks the target first and starts the flight last, because the effect carries its destination in
// coinDes. An open shop wins over the hint-skill mode, and the settings button is what remains.
bool UIGroup::SpawnCoinEffect(std::int64_t amount, std::int64_t total) {
    EffectCoinClaim* effect = CoinEffect();
    if (effect == nullptr) {
        return false;
    }
    // The branches below overwrite coinDes, so the destination it came with is saved on the first
    // call. Without this, the shop would get whichever target the previous flight used.
    if (!m_HasDefaultCoinDestination) {
        m_DefaultEffectCoinClaim = effect->coinDes;
        m_HasDefaultCoinDestination = true;
    }
    Orlix::BasePopup* shop = GetPopupNamed("PopupShopTab");
    if (shop != nullptr && shop->gameObject()->activeSelf()) {
        effect->coinDes = m_DefaultEffectCoinClaim;
    } else if (Pool::Get<Game>()->IsHaveHintSkill()) {
        // A missing coin bar gives an empty handle here, as a missing play screen does below, so
        // the target of an earlier flight is not kept.
        effect->coinDes = coinBarUI.Get() != nullptr ? coinBarUI.Get()->coinIcon
                                                     : engine::ObjectHandle<engine::GameObject>();
    } else {
        GamePlayUIGroup* screen = gamePlayUIGroup.Get();
        effect->coinDes = screen != nullptr ? screen->settingBtn : engine::ObjectHandle<engine::GameObject>();
    }
    effect->SpawnEffect(amount, total);
    return true;
}

GroupInvalidMove* UIGroup::InvalidMove() {
    return SingleGetChild<GroupInvalidMove>(true);
}

// The container is searched once, on the first call, so groupPopup must be set and its popups in
// place by then. The returned vector is a member refilled at each call: destroyed popups drop out
// of it, and a pointer or iterator into it should not be kept across another call.
const std::vector<Orlix::BasePopup*>& UIGroup::ListPopup() {
    if (!m_IsPopupListMade) {
        // Set before the container is looked at, so a call without a container also counts as the
        // one search.
        m_IsPopupListMade = true;
        if (engine::GameObject* container = groupPopup.Get()) {
            for (Orlix::BasePopup* popup : container->GetComponentsInChildren<Orlix::BasePopup>(true)) {
                m_ListPopupHandles.emplace_back(popup);
            }
        }
    }
    m_ListPopup.clear();
    for (const auto& handle : m_ListPopupHandles) {
        if (Orlix::BasePopup* popup = handle.Get()) {
            m_ListPopup.push_back(popup);
        }
    }
    return m_ListPopup;
}

Orlix::UIGroup* BaseController::UI() const {
    return Pool::Get<Orlix::UIGroup>();
}

namespace {

// Null both while no group is registered and when the group has no play screen; the three hooks
// below then do nothing.
GamePlayUIGroup* PlayScreen() {
    const UIGroup* ui = Pool::Get<UIGroup>();
    return ui != nullptr ? ui->gamePlayUIGroup.Get() : nullptr;
}

// The play screen's add-one-tube button is shown exactly when Game().isHaveAdsOneTube; the restart
// button then sits 125 units right of the top-left corner, else 125 units left of the top-right corner.
void UpdateAdOneTubeLayout() {
    GamePlayUIGroup* screen = PlayScreen();
    if (screen == nullptr) {
        return;
    }
    const bool isOn = Pool::Get<Game>()->isHaveAdsOneTube;
    if (engine::GameObject* adsButton = screen->adsOneTubeBtn.Get()) {
        adsButton->SetActive(isOn);
    }
    if (engine::GameObject* replay = screen->replayBtn.Get()) {
        engine::RectTransform* rect = replay->transform();
        // Both anchors get the same corner, so the button is pinned to it and does not stretch.
        // The offset is measured from the anchors, which is why they are set before it: {0, 1}
        // with +125 and {1, 1} with -125 both place the button inwards from its corner.
        const engine::Vector2 anchor = isOn ? engine::Vector2{0.0f, 1.0f} : engine::Vector2{1.0f, 1.0f};
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
        rect->SetAnchoredPosition(isOn ? engine::Vector2{125.0f, 0.0f} : engine::Vector2{-125.0f, 0.0f});
    }
}

void UpdateUndoLayout() {
    GamePlayUIGroup* screen = PlayScreen();
    if (screen == nullptr) {
        return;
    }
    if (engine::GameObject* undo = screen->undoBtn.Get()) {
        undo->SetActive(Pool::Get<Game>()->isHaveUndo);
    }
}

// Reads no flag and only hides; whether to call it is up to the hook's caller.
void HideShopButton() {
    if (GamePlayUIGroup* screen = PlayScreen()) {
        if (engine::GameObject* shop = screen->shopBtn.Get()) {
            shop->SetActive(false);
        }
    }
}

// The play screen's A/B-test slots, installed before main() so they are in place before any scene starts.
[[maybe_unused]] const bool kPlayScreenSlotsInstalled = [] {
    AbTestHooks& hooks = AbTestHooks::Installed();
    hooks.updateAdOneTube = UpdateAdOneTubeLayout;
    hooks.updateUndo = UpdateUndoLayout;
    hooks.hideShopButton = HideShopButton;
    return true;
}();

}  // namespace

}  // namespace Orlix
