/*
 * Turns the skill type, the game flags and the player record into what one skill button displays,
 * and connects its tap. SetButton is the full refresh and may run repeatedly: it picks the text,
 * rebinds the tap through AddEventClick, which drops its earlier listener, then sets the cover and
 * the visibility.
 */
#include "ui/HintButtonSkill.h"

#include <string>

#include "config/Game.h"
#include "config/GameConfig.h"
#include "framework/Pool.h"
#include "l10n/LocalizationWrapper.h"
#include "player/HintSkillData.h"
#include "player/PlayerSecret.h"

namespace Orlix {

namespace {

void SetActiveIf(engine::GameObject* object, bool isActive) {
    if (object != nullptr) {
        object->SetActive(isActive);
    }
}

// Every text of the button goes through the wrapper, so a language change rewrites a term and
// keeps a number.
void ShowText(const engine::ObjectHandle<engine::Text>& handle, LocalizeContent text) {
    if (engine::Text* t = handle.Get()) {
        LocalizationWrapper::Translation(handle, {std::move(text)});
        t->gameObject()->SetActive(true);
    }
}

}  // namespace

void HintButtonSkill::SetButton(bool isShowGold) {
    Orlix::Game& game = *Orlix::Pool::Get<Orlix::Game>();
    Orlix::PlayerSecret& player = *Orlix::Pool::Get<Orlix::PlayerSecret>();
    const GameConfig& config = *Orlix::Pool::Get<GameConfig>();
    // Both start hidden because ShowText switches on just the text it fills; otherwise a button
    // going from price to stock would show both.
    SetActiveIf(txtGold.Get() != nullptr ? txtGold.Get()->gameObject() : nullptr, false);
    SetActiveIf(txtAmount.Get() != nullptr ? txtAmount.Get()->gameObject() : nullptr, false);
    if (isShowGold) {
        if (skillType != HintSkillType::Setting) {
            SetActiveIf(plus.Get(), false);
            std::string price = " ";
            price.append(kCoinSprite).append(std::to_string(config.hintSkillConfig.GetGold(skillType)));
            // The flag marks a term to translate: "Free" is one, while the coin sprite with its
            // number stays as written.
            ShowText(txtGold, skillType == HintSkillType::Restart ? LocalizeContent("Free", true)
                                                                  : LocalizeContent(price, false));
        }
    } else if (skillType == HintSkillType::Restart) {
        ShowText(txtAmount, LocalizeContent("∞", false));
        SetActiveIf(plus.Get(), false);
    } else if (skillType != HintSkillType::Setting) {
        const HintSkillData* data = player.GetHintSkillData(skillType);
        // A missing record counts as 0. A stock of 3 shows "3" without the plus; 0 shows the plus
        // without a number.
        const int amount = data != nullptr ? data->amount : 0;
        if (amount > 0) {
            ShowText(txtAmount, LocalizeContent(std::to_string(amount), false));
        }
        SetActiveIf(plus.Get(), amount <= 0);
    }
    AddEventClick();
    SetActiveDisable(false);
    if (skillType == HintSkillType::AddTube) {
        SetActiveDisable(player.isAddOneTube);
    }
    if (skillType == HintSkillType::Restart) {
        gameObject()->SetActive(game.isHaveRestartInHint);
    } else if (skillType == HintSkillType::Setting) {
        // With round settings on, the round variant shows and the plain one hides; with them off,
        // the round one hides and the plain one follows isHaveSettingInHint.
        gameObject()->SetActive(game.IsHaveRoundSetting() ? isRound : game.isHaveSettingInHint && !isRound);
    }
}

void HintButtonSkill::AddEventClick() {
    engine::Button* button = btn.Get();
    if (button == nullptr) {
        return;
    }
    if (m_ListenerId != 0) {
        button->RemoveListener(m_ListenerId);
        m_ListenerId = 0;
    }
    // An empty onTap leaves no listener behind, so this must run again once onTap is set.
    if (!onTap) {
        return;
    }
    // The listener reads onTap and skillType through the handle at tap time, so a later change to
    // either applies without rebinding.
    engine::ObjectHandle<HintButtonSkill> self(this);
    m_ListenerId = button->AddListener([self] {
        if (HintButtonSkill* b = self.Get(); b != nullptr && b->onTap) {
            b->onTap(b->skillType);
        }
    });
}

void HintButtonSkill::SetActiveDisable(bool isActive) {
    SetActiveIf(disable.Get(), isActive);
    if (engine::Button* button = btn.Get()) {
        button->SetInteractable(!isActive);
    }
}

}  // namespace Orlix
