// The screen layer outside the board: play screen, bars, level-end screens, click blocker, loading
// cover and popups; it registers itself in the Pool as the shared UIGroup when the groups are located.
//
// It shows state and holds no rules of its own. Every event the game controller receives is passed
// on here and handed to every popup, shown or not. References are designer-set by the scene and may
// be missing; a missing one is skipped.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "framework/BaseBehaviour.h"
#include "framework/EventHooks.h"
#include "framework/EventParam.h"
#include "ui/BasePopup.h"
#include "ui/CoinBarUI.h"
#include "ui/GameOverGroup.h"
#include "ui/GamePlayUIGroup.h"
#include "ui/GroupInvalidMove.h"
#include "ui/LiveBarUI.h"

namespace Orlix {

class Game;
class PlayerSecret;

class UIGroup final : public engine::Cloneable<UIGroup, BaseBehaviour>, public IGroup {
public:
    UIGroup() = default;
    UIGroup(const UIGroup& other) = default;

    engine::ObjectHandle<GamePlayUIGroup> gamePlayUIGroup;
    // The level-end screen of the level-gift flow (built with the level-end screens; may be missing).
    engine::ObjectHandle<engine::GameObject> gameOverGroup;
    engine::ObjectHandle<GameOverGroup> gameOverGroupOld;
    engine::ObjectHandle<GameOverGroup> gameOverGroupNew;
    engine::ObjectHandle<CoinBarUI> coinBarUI;
    engine::ObjectHandle<LiveBarUI> liveBarUI;
    engine::ObjectHandle<engine::GameObject> topBar;
    engine::ObjectHandle<engine::GameObject> loading;
    engine::ObjectHandle<engine::GameObject> lockAllClick;
    // The container of every popup, and of the screen effects.
    engine::ObjectHandle<engine::GameObject> groupPopup;
    engine::ObjectHandle<engine::GameObject> groupEffect;

    void LocateGroup() override;

    // The play screen's Init, then the player's gold into the coin bar.
    void Init();
    // Run on every level set-up: the level preview when lives are on, bars for the flags, and the
    // first level's title copy.
    void UpdateUI(const Game& game, PlayerSecret& playerData);
    // Hands the event to every popup, in list order, each with its own copy of the arguments.
    void OnEventRaise(const std::string& gameEvent, const EventParam& param);
    // The top bar just after the popup container (above the popups) or just after the play screen.
    void SetTopBarSibling(bool isShowOverPopup);
    void SetActiveLoading(bool isActive);
    // The older level-end screen of the current flags.
    GameOverGroup* OldGameOverScreen() const;

    GroupInvalidMove* InvalidMove();
    // Every popup below the container, inactive ones included, collected on first use.
    const std::vector<::BasePopup*>& ListPopup();
    // The first popup of that type below the container, inactive ones included.
    template <typename T>
    T* GetPopup() {
        for (::BasePopup* popup : ListPopup()) {
            if (auto* found = dynamic_cast<T*>(popup)) {
                return found;
            }
        }
        return nullptr;
    }
    // The popup on the object of that name, or nullptr.
    ::BasePopup* GetPopupNamed(const std::string& name) {
        for (::BasePopup* popup : ListPopup()) {
            if (popup->gameObject()->name() == name) {
                return popup;
            }
        }
        return nullptr;
    }
    engine::GameObject* FakeTxtLevel() const { return m_FakeTxtLevel.Get(); }

private:
    void CreateFakeTextLevel(const PlayerSecret& playerData);

    std::vector<engine::ObjectHandle<::BasePopup>> m_ListPopupHandles;
    std::vector<::BasePopup*> m_ListPopup;
    bool m_IsPopupListMade = false;
    engine::ObjectHandle<engine::GameObject> m_FakeTxtLevel;
};

}  // namespace Orlix
