// render-screens pictures of the hint-skill modes: the play screen's two skill-button groups and
// the skill popup in its buy, use, pay-by-gold and restart forms.
#include "app/cli/ScreenShots.h"
#include "config/GameConfig.h"
#include "framework/Pool.h"
#include "player/PlayerSecret.h"
#include "ui/PopupHintSkill.h"
#include "ui/UIGroup.h"

namespace Orlix {

namespace {

using cli::ScreenStage;
using Overrides = std::vector<std::pair<std::string, std::string>>;

// Pictures the hint-skill buttons and their popup. The overrides here choose the mode while the
// scene is being built; the set-ups run later, on the finished scene. Popup makes such a set-up:
// it goes through Stock to fill the player's supply, then opens the popup and lets it settle.
const Overrides kGoldMode = {{"isHaveHintBuyImmediately", "true"}, {"isHaveRestartInHint", "true"}};
const Overrides kStockMode = {{"isHaveHintUseImmediately", "true"}, {"isHaveRestartInHint", "true"}};

// Adds to what the player already holds, then refreshes the buttons so they reflect the new
// amount.
void Stock(ScreenStage& s, HintSkillType type, int amount) {
    s.Player().AddHintSkill(type, amount);
    s.UI().SetHintUI();
}

// Returns the set-up instead of running it, so the arguments are captured by value to outlive this
// call.
std::function<void(ScreenStage&)> Popup(HintSkillType type, HintBtnType btnType, bool isOffer = false) {
    return [type, btnType, isOffer](ScreenStage& s) {
        Stock(s, type, btnType == HintBtnType::Use ? 2 : 0);
        const HintSkillConfig& config = Orlix::Pool::Get<GameConfig>()->hintSkillConfig;
        // Only an offer carries a text. Restart has its own, and every other type falls to the
        // add-tube text.
        const std::string description = !isOffer                         ? std::string()
                                        : type == HintSkillType::Restart ? config.offerRestartDescription
                                                                         : config.offerAddTubeDescription;
        s.UI().GetPopup<PopupHintSkill>()->Show(type, btnType, {}, {}, description);
        s.Seconds(0.6f);
    };
}

const cli::ScreenShotRegistration kHintSkillScreens({
    {"hint_skills_gold", kGoldMode, [](ScreenStage& s) { s.Seconds(0.3f); }},
    {"hint_skills_stock", kStockMode,
     [](ScreenStage& s) {
         Stock(s, HintSkillType::Undo, 3);
         Stock(s, HintSkillType::Hint, 1);
         s.Seconds(0.3f);
     }},
    {"popup_hint_skill_buy", kStockMode, Popup(HintSkillType::Hint, HintBtnType::Buy)},
    {"popup_hint_skill_use", kStockMode, Popup(HintSkillType::Undo, HintBtnType::Use)},
    {"popup_hint_skill_offer_tube", kGoldMode, Popup(HintSkillType::AddTube, HintBtnType::UseByGold, true)},
    {"popup_hint_skill_offer_restart", kStockMode, Popup(HintSkillType::Restart, HintBtnType::Use, true)},
});

}  // namespace

}  // namespace Orlix
