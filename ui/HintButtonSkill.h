// One skill button of the play screen: its price or its stock, its plus badge and its disabled
// cover, and the tap action of its skill.
//
// The tap actions come from the level flow through the owning HintUI (onTap gets the button's skill
// type). References are designer-set by the scene and may be missing; a missing one is skipped.
#pragma once

#include <functional>

#include "config/HintSkillType.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseBehaviour.h"

namespace Orlix {

class HintButtonSkill final : public engine::Cloneable<HintButtonSkill, BaseBehaviour> {
public:
    HintButtonSkill() = default;
    HintButtonSkill(const HintButtonSkill& other) = default;

    static constexpr const char* kCoinSprite = "<sprite=\"coinSprite\" index=0>";

    HintSkillType skillType = HintSkillType::Setting;
    engine::ObjectHandle<engine::Button> btn;
    engine::ObjectHandle<engine::Text> txtGold;
    engine::ObjectHandle<engine::Text> txtAmount;
    engine::ObjectHandle<engine::GameObject> disable;
    engine::ObjectHandle<engine::GameObject> plus;
    // The round settings variant (shown instead of the plain one with round settings on).
    bool isRound = false;
    // What a tap does, by skill type; empty: nothing.
    std::function<void(HintSkillType)> onTap;

    bool IsShowText() const { return skillType != HintSkillType::Setting; }
    // Texts (the price when isShowGold, else the stock), the tap action, the disabled cover and the
    // visibility of the restart and settings variants, for the current flags and player record.
    void SetButton(bool isShowGold);
    // The cover shows when isActive; the button takes taps only when not.
    void SetActiveDisable(bool isActive);
    void AddEventClick();

private:
    int m_ListenerId = 0;
};

}  // namespace Orlix
