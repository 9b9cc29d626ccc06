// The play screen's display: level title, the aid buttons with their counts and marks, the
// pointing hands and the add-tube suggestion arrow.
//
// It shows state and holds no rules: the game controller binds the buttons and tells it what to
// show. Each button field is the object carrying an engine::Button. References are designer-set by
// the scene and may be missing; a missing one is skipped.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/BaseBehaviour.h"
#include "ui/ScreenActions.h"

namespace Orlix {
class Game;
class PlayerSecret;

class GamePlayUIGroup final : public engine::Cloneable<GamePlayUIGroup, BaseBehaviour> {
public:
    GamePlayUIGroup() = default;
    GamePlayUIGroup(const GamePlayUIGroup& other) = default;

    // The popups the shop and settings buttons open, by the names of their objects.
    static constexpr const char* kShopPopup = "PopupShopTab";
    static constexpr const char* kSettingPopup = "PopupSetting";

    engine::ObjectHandle<engine::Text> levelTxt;
    engine::ObjectHandle<engine::Text> tutTxt;
    engine::ObjectHandle<engine::GameObject> replayBtn;
    engine::ObjectHandle<engine::GameObject> adsOneTubeBtn;
    engine::ObjectHandle<engine::GameObject> shopBtn;
    engine::ObjectHandle<engine::GameObject> undoBtn;
    engine::ObjectHandle<engine::GameObject> settingBtn;
    engine::ObjectHandle<engine::GameObject> hintBtn;
    engine::ObjectHandle<engine::GameObject> btnBackBonusLevel;
    // The advert mark, free count and disabled cover of the add-tube button.
    engine::ObjectHandle<engine::GameObject> adsOneTubeIcon;
    engine::ObjectHandle<engine::Text> txtAdsOneTube;
    engine::ObjectHandle<engine::GameObject> disableAdTube;
    // The undo count and the advert mark shown when no undo is left.
    engine::ObjectHandle<engine::Text> buttonUndoTextCount;
    engine::ObjectHandle<engine::GameObject> showAdUndo;
    engine::ObjectHandle<engine::GameObject> adIconUndo;
    engine::ObjectHandle<engine::Text> textUndoIncreaseCount;
    engine::ObjectHandle<engine::GameObject> tuthandRect;
    engine::ObjectHandle<engine::GameObject> handAddTube;
    engine::ObjectHandle<engine::GameObject> handRestart;
    engine::ObjectHandle<engine::GameObject> rectAddTubeSuggest;

    // Binds the play screen's buttons: the aids and the restart to the level flow's actions, the
    // shop and settings buttons to `openPopup` (with the popup's object name), which do nothing
    // while actions.isLocked() holds (the level flow's actions check the lock themselves).
    void BindButtons(const Orlix::ScreenActions& actions, std::function<void(const char*)> openPopup);
    // The undo button's advert mark swings between -20 and +20 degrees, 0.7 s each way, for ever.
    void Init();
    // The add-tube button is tappable unless disabled; its cover shows when disabled; its advert
    // mark shows unless free minor-tube additions are left; then the free count is refreshed.
    void DisableAdTubeBtn(bool isDisable);
    // The free count shows freeMinorAddTube, visible only with the minor-tube feature and a count above 0.
    void SetTextAdsOneTube(const Orlix::Game& game, const Orlix::PlayerSecret& playerData);
    // The undo count; its advert mark shows exactly when the count is 0.
    void SetNumberUndo(int undoCount);
    // Which aid buttons show for the current flags (hint-skill modes, bonus level back button).
    void SetActiveHintButtons();
    // The suggestion arrow at (-70, -80); shown, moving to (-42, -52) and back every 0.5 s, exactly
    // when a tube can still be added past the tutorial levels with the suggestion feature on and isActive.
    void ActiveAddTubeSuggest(bool isActive);
    bool IsAddTubeDisabled() const { return m_IsAddTubeDisabled; }

private:
    engine::Tween m_AdUndoTween;
    engine::Tween m_SuggestTween;
    bool m_IsAddTubeDisabled = false;
};

}  // namespace Orlix
