// The play screen's two groups of skill buttons: the price group (each use paid with gold) and the
// stock group (uses taken from the player's stock), of which the current flags show one.
//
// The buttons are found once below each group; their tap actions come from the level flow
// (SetTapAction). References are designer-set by the scene and may be missing.
#pragma once

#include <functional>
#include <vector>

#include "config/HintSkillType.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "framework/BaseBehaviour.h"
#include "ui/HintButtonSkill.h"

namespace Orlix {

class HintUI final : public engine::Cloneable<HintUI, BaseBehaviour> {
public:
    HintUI() = default;
    HintUI(const HintUI& other) = default;

    engine::ObjectHandle<engine::GameObject> hintBuyImmediately;
    engine::ObjectHandle<engine::GameObject> hintOpenPopup;
    std::vector<engine::ObjectHandle<HintButtonSkill>> listBtnImmediately;
    std::vector<engine::ObjectHandle<HintButtonSkill>> listBtnPopup;

    // Hidden without any skill mode; otherwise the stock group with a popup mode, else the price
    // group, both at (0, 100).
    void ShowButtonGroup();
    // Collects each group's buttons, once (a list already filled is kept).
    void SetListHintButtons();
    // The price group's buttons show prices, the stock group's their stock.
    void SetHintButtons();
    // The first AddTube button of each group, disabled when isAddOneTube.
    void DisableAddTube(bool isAddOneTube);
    // What a tap on any skill button does (by its skill type).
    void SetTapAction(std::function<void(HintSkillType)> onTap);

private:
    std::function<void(HintSkillType)> m_OnTap;
};

}  // namespace Orlix
