// The screen layer outside the board: play screen, bars, level-end screens, click blocker, loading
// cover and popups; it registers itself in the Pool as the shared UIGroup when the groups are located.
//
// It shows state and holds no rules of its own. Every event the game controller receives is passed
// on here and handed to every popup, shown or not. References are designer-set by the scene and may
// be missing; a missing one is skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "framework/BaseBehaviour.h"
#include "framework/EventHooks.h"
#include "framework/EventParam.h"
#include "shop/BackgroundCanvasUI.h"
#include "ui/BasePopup.h"
#include "ui/CoinBarUI.h"
#include "ui/EffectCoinClaim.h"
#include "ui/EffectReceiveItem.h"
#include "ui/GameOverGroup.h"
#include "ui/GamePlayUIGroup.h"
#include "ui/GroupGameOver.h"
#include "ui/GroupInvalidMove.h"
#include "ui/HintUI.h"
#include "ui/LiveBarUI.h"
#include "ui/ScreenActions.h"

namespace Orlix {

class Game;
class PlayerSecret;

class UIGroup final : public engine::Cloneable<UIGroup, BaseBehaviour>, public IGroup {
public:
    UIGroup() = default;
    UIGroup(const UIGroup& other) = default;

    engine::ObjectHandle<GamePlayUIGroup> gamePlayUIGroup;
    // The level-end screen of the level-gift flow.
    engine::ObjectHandle<GroupGameOver> gameOverGroup;
    engine::ObjectHandle<GameOverGroup> gameOverGroupOld;
    engine::ObjectHandle<GameOverGroup> gameOverGroupNew;
    engine::ObjectHandle<CoinBarUI> coinBarUI;
    engine::ObjectHandle<LiveBarUI> liveBarUI;
    // The skill buttons of the hint-skill modes.
    engine::ObjectHandle<HintUI> hintUI;
    engine::ObjectHandle<engine::GameObject> topBar;
    engine::ObjectHandle<engine::GameObject> loading;
    engine::ObjectHandle<engine::GameObject> lockAllClick;
    // The theme backdrop shown in the shop's top bar while themes are browsed.
    engine::ObjectHandle<BackgroundCanvasUI> backgroundTheme;
    // The container of every popup, and of the screen effects.
    engine::ObjectHandle<engine::GameObject> groupPopup;
    engine::ObjectHandle<engine::GameObject> groupEffect;

    void LocateGroup() override;

    // Binds every screen's buttons, once at start: the level flow's to `actions`, the rest to the
    // screens' own flows (shop, settings, lives). A button keeps only the action bound here.
    void BindButtons(const ScreenActions& actions);
    // Shows the popup on the object of that name, when there is one.
    void ShowPopupNamed(const char* name);
    // Shows the shop unless a move runs (the shop hides the board, which would stop the move).
    void OpenShop();

    // The play screen's Init, the player's gold into the coin bar, the first start's sound and
    // vibration defaults (through the settings popup).
    void Init();
    // Run on every level set-up: the level preview when lives are on, bars for the flags, and the
    // first level's title copy.
    void UpdateUI(const Game& game, PlayerSecret& playerData);
    // Hands the event to every popup, in list order, each with its own copy of the arguments.
    void OnEventRaise(const std::string& gameEvent, const EventParam& param);
    // The top bar just after the popup container (above the popups) or just after the play screen.
    void SetTopBarSibling(bool isShowOverPopup);
    void SetActiveLoading(bool isActive);
    // The skill buttons for the current flags and stock: which group shows, then every button's
    // price or stock, tap action and cover.
    void SetHintUI();
    // The older level-end screen of the current flags.
    GameOverGroup* OldGameOverScreen() const;
    // The level end of the current flags: the level-gift screen's opening with the level-gift
    // feature on, else the older screen.
    void ShowLevelEnd();
    // Both kinds of level-end screen off.
    void HideLevelEnd();
    bool IsLevelEndShowing() const;
    // Something over the board takes every tap and key: a shown popup, the level-end screen, a
    // full-screen advert or the click blocker. The play screen's keys (undo, restart, hint) do nothing then.
    bool IsBoardCovered();
    // The next button of the level end on screen, or nullptr (also while it has not appeared yet).
    engine::Button* LevelEndNextButton() const;
    // With the theme backdrop on (and the flag that allows it), the play screen and top bar off.
    void SetActiveBackgroundThemeInShop(bool isActive);

    EffectCoinClaim* CoinEffect();
    EffectReceiveItem* ReceiveItemEffect();
    // Flies `amount` coins ending the display at `total`: into the effect's first destination while
    // the shop is open, else into the coin bar's icon in a hint-skill mode, else into the settings
    // button (where the coin bar is hidden). False when there is no coin effect.
    bool SpawnCoinEffect(std::int64_t amount, std::int64_t total);

    GroupInvalidMove* InvalidMove();
    // Every popup below the container, inactive ones included, collected on first use.
    const std::vector<Orlix::BasePopup*>& ListPopup();
    // The first popup of that type below the container, inactive ones included.
    template <typename T>
    T* GetPopup() {
        for (Orlix::BasePopup* popup : ListPopup()) {
            if (auto* found = dynamic_cast<T*>(popup)) {
                return found;
            }
        }
        return nullptr;
    }
    // The popup on the object of that name, or nullptr.
    Orlix::BasePopup* GetPopupNamed(const std::string& name) {
        for (Orlix::BasePopup* popup : ListPopup()) {
            if (popup->gameObject()->name() == name) {
                return popup;
            }
        }
        return nullptr;
    }
    engine::GameObject* FakeTxtLevel() const { return m_FakeTxtLevel.Get(); }

private:
    void CreateFakeTextLevel(const PlayerSecret& playerData);
    // The lives bar opens the lives popup; the popup's buy button pays for a refill.
    void BindLivesButtons();
    // Replaces every click action of the button on `object` by `action`.
    static void BindButton(engine::GameObject* object, std::function<void()> action);

    // The level flow's move lock (ScreenActions::isLocked), kept from BindButtons.
    std::function<bool()> m_IsMoveLocked;
    std::vector<engine::ObjectHandle<Orlix::BasePopup>> m_ListPopupHandles;
    std::vector<Orlix::BasePopup*> m_ListPopup;
    bool m_IsPopupListMade = false;
    engine::ObjectHandle<engine::GameObject> m_FakeTxtLevel;
    engine::ObjectHandle<engine::GameObject> m_DefaultEffectCoinClaim;
    bool m_HasDefaultCoinDestination = false;
};

}  // namespace Orlix
