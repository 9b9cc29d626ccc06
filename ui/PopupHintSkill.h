// The skill popup: buys a pack of a skill with gold, uses one from the stock, or pays one use with
// gold; also the offers of the extra tube and of a restart after a hint that found nothing.
//
// Gold goes through the controller's gold check ("GamePlay.CHECK_USE_MONEY"), which takes nothing
// when the gold is short; then onFail runs and the popup stays open.
#pragma once

#include <functional>
#include <string>

#include "config/HintSkillType.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BasePopup.h"
#include "ui/HintBtnType.h"

namespace Orlix {

class PopupHintSkill final : public engine::Cloneable<PopupHintSkill, BasePopup> {
public:
    PopupHintSkill() = default;
    PopupHintSkill(const PopupHintSkill& other) = default;

    static constexpr const char* kCoinSpriteBig = "<sprite=\"coinSpriteBig\" index=0>";

    engine::ObjectHandle<engine::Text> txtTitle;
    engine::ObjectHandle<engine::Image> imgIcon;
    engine::ObjectHandle<engine::Button> btnBuy;
    engine::ObjectHandle<engine::Text> txtBuyPrice;
    engine::ObjectHandle<engine::Button> btnUse;
    engine::ObjectHandle<engine::Text> txtUse;
    engine::ObjectHandle<engine::Button> btnUseByGold;
    engine::ObjectHandle<engine::Text> txtUseByGoldPrice;
    engine::ObjectHandle<engine::Text> txtAmount;
    engine::ObjectHandle<engine::Text> txtDescription;
    // Runs after the stock changed (a pack bought): the play screen's skill buttons are refreshed.
    std::function<void()> onStockChanged;

    void Show(HintSkillType skillType, HintBtnType btnType, std::function<void()> doHintSkill,
              std::function<void()> onFail, const std::string& description);
    bool IsShowingRestart() const { return m_SkillType == HintSkillType::Restart; }
    HintSkillType SkillType() const { return m_SkillType; }
    HintBtnType BtnType() const { return m_BtnType; }

private:
    void SetButton(engine::ObjectHandle<engine::Button>& button, bool isShown, std::function<void()> onTap);
    void OnBuyClick(std::function<void()> onFail);
    void OnUseByGoldClick(std::function<void()> doHintSkill, std::function<void()> onFail);

    HintSkillType m_SkillType = HintSkillType::Setting;
    HintBtnType m_BtnType = HintBtnType::Buy;
    int m_BuyListener = 0;
    int m_UseListener = 0;
    int m_UseByGoldListener = 0;
};

}  // namespace Orlix
