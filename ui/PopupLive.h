// The lives popup: the full-stock note, the restart offer that costs a life, and the refill offer
// with the countdown to the next life.
//
// Opening and closing it raise "GamePlay.ON_SHOW_TOP_BAR" and "GamePlay.ON_HIDE_TOP_BAR", so the top
// bar with the lives count is drawn above it. It reads the shared player record's lives and the
// designer lives settings when it fills the refill offer. The widgets are filled by the scene and
// may be missing; each one that is missing is skipped. The buy button's action (pay the refill, then
// fill the stock) is bound by the game controller.
#pragma once

#include <functional>
#include <string>

#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BasePopup.h"
#include "ui/LivePopupShowType.h"

namespace Orlix {

class PopupLive final : public engine::Cloneable<PopupLive, BasePopup> {
public:
    PopupLive() = default;
    PopupLive(const PopupLive& other) = default;

    engine::ObjectHandle<engine::GameObject> restartGroup;
    engine::ObjectHandle<engine::Button> btnRestart;
    engine::ObjectHandle<engine::GameObject> fullLiveGroup;
    engine::ObjectHandle<engine::Button> btnOk;
    engine::ObjectHandle<engine::GameObject> buyLiveGroup;
    engine::ObjectHandle<engine::Text> txtBuyLiveTitle;
    engine::ObjectHandle<engine::Text> txtLive;
    engine::ObjectHandle<engine::GameObject> infiniteIcon;
    engine::ObjectHandle<engine::Text> txtCountdown;
    engine::ObjectHandle<engine::Text> txtDescription;
    engine::ObjectHandle<engine::Button> btnBuy;
    engine::ObjectHandle<engine::Button> btnBuyLiveOK;
    engine::ObjectHandle<engine::Text> txtCoin;
    // True from Show() to Hide().
    bool IsShowing = false;

    void Show() override;
    void Hide() override;
    // Shows the popup with only the group of that face.
    void Show(LivePopupShowType showType);
    // Hides the three groups.
    void ClearGroup();
    // Moves the close button into the restart group (first child, scale 1) and shows the group.
    void ShowRestartGroup();
    // The same for the buy group, then fills it (UpdateBuyGroup).
    void ShowBuyGroup();
    // The infinite icon or the lives count, the description, the countdown colour, the refill price,
    // the title ("MORE LIVES!" while a life is left, "OUT OF LIVES!" otherwise) and which of the two
    // buttons (ok while infinite, buy otherwise) is offered. Nothing while the record has no lives.
    void UpdateBuyGroup();
    void SetTextCountdown(const std::string& text);
    // The restart button's only action becomes: hide the popup, spend a life, then run onClick.
    void AddEventRestart(std::function<void()> onClick);

protected:
    // btnOk and btnBuyLiveOK hide the popup (besides the base's close button).
    void OnSetUp() override;

private:
    // Moves the close button to the front of group at scale 1.
    void MoveCloseButtonInto(engine::GameObject* group);
};

}  // namespace Orlix
