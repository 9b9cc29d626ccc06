/*
 * Fills one popup for three ways of getting a skill and shows just the button for the way asked.
 * Show stores the skill type and binds the buttons to closures over the caller's callbacks,
 * replacing those of an earlier opening. Buying and paying with gold take no gold here: they raise
 * CHECK_USE_MONEY with a price and two callbacks, one for a paid request and one for a shortfall.
 * The click handlers look the price row up again from m_SkillType, so that field must match what
 * is on screen.
 */
#include "ui/PopupHintSkill.h"

#include <cstdint>

#include "config/GameConfig.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "l10n/LocalizationWrapper.h"
#include "platform/Log.h"
#include "player/HintSkillData.h"
#include "player/PlayerSecret.h"

namespace {

void SetText(const engine::ObjectHandle<engine::Text>& handle, const std::string& text) {
    if (engine::Text* t = handle.Get()) {
        t->SetText(text);
    }
}

void ShowObject(const engine::ObjectHandle<engine::Text>& handle, bool isActive) {
    if (engine::Text* t = handle.Get()) {
        t->gameObject()->SetActive(isActive);
    }
}

// "{0}{1}" of a prefix and a number (appended: GCC 12 warns wrongly on `literal + std::string`).
std::string Joined(const char* prefix, int number) {
    std::string text(prefix);
    text.append(std::to_string(number));
    return text;
}

}  // namespace

void PopupHintSkill::Show(HintSkillType skillType, HintBtnType btnType, std::function<void()> doHintSkill,
                          std::function<void()> onFail, const std::string& description) {
    BasePopup::Show();
    m_SkillType = skillType;
    m_BtnType = btnType;
    const HintSkillInfo* info = Orlix::Pool::Get<GameConfig>()->hintSkillConfig.GetSkillInfo(skillType);
    if (info == nullptr) {
        // The configuration check at start refuses a table without this row.
        platform::LogError("PopupHintSkill: no configuration row for the skill");
        // The popup was already opened above, so it has to be closed again before leaving.
        Hide();
        return;
    }
    const bool isRestart = skillType == HintSkillType::Restart;
    // Restart wins over the button type. UseByGold has no word of its own and is titled "Use".
    Orlix::LocalizationWrapper::Translation(
        txtTitle, isRestart ? "Restart" : (btnType == HintBtnType::Buy ? "Buy" : "Use"));
    if (engine::Image* icon = imgIcon.Get()) {
        icon->SetSprite(info->shopIcon);
        icon->SetNativeSize();
    }

    // All three buttons go through SetButton, shown or not, so that the unused ones are hidden and
    // lose their old listener.
    SetButton(btnBuy, btnType == HintBtnType::Buy, [this, onFail] { OnBuyClick(onFail); });
    SetButton(btnUse, btnType == HintBtnType::Use, [this, doHintSkill] {
        if (doHintSkill) {
            doHintSkill();
        }
        Hide();
    });
    SetButton(btnUseByGold, btnType == HintBtnType::UseByGold,
              [this, doHintSkill, onFail] { OnUseByGoldClick(doHintSkill, onFail); });
    SetText(txtBuyPrice, Joined(kCoinSpriteBig, info->PackGold()));
    SetText(txtUseByGoldPrice, Joined(kCoinSpriteBig, info->gold));
    Orlix::LocalizationWrapper::Translation(txtUse, isRestart ? "Restart" : "Use");

    Orlix::PlayerSecret& player = *Orlix::Pool::Get<Orlix::PlayerSecret>();
    const HintSkillData* stock = player.GetHintSkillData(skillType);
    // Buy shows the pack size, otherwise the stock counts: with packs of 3 and a stock of 5, Buy
    // reads "x3" and Use reads "x5". A skill without a stock record reads "x0".
    const int amount =
        btnType == HintBtnType::Buy ? info->amountInPack : (stock != nullptr ? stock->amount : 0);
    SetText(txtAmount, Joined("x", amount));
    ShowObject(txtAmount, !isRestart && btnType != HintBtnType::UseByGold);
    // Descriptions are terms of the tables (the designer's rows and offers are written in English).
    Orlix::LocalizationWrapper::Translation(txtDescription,
                                            description.empty() ? info->description : description);
}

void PopupHintSkill::SetButton(engine::ObjectHandle<engine::Button>& button, bool isShown,
                               std::function<void()> onTap) {
    engine::Button* b = button.Get();
    if (b == nullptr) {
        return;
    }
    // The button is told apart by the address of the handle, so callers must pass the member
    // itself; a copy would end up with m_UseByGoldListener.
    int& listener =
        &button == &btnBuy ? m_BuyListener : (&button == &btnUse ? m_UseListener : m_UseByGoldListener);
    // Zero means that no listener is held. Without the removal, one tap after a second opening
    // would run the callbacks of both openings.
    if (listener != 0) {
        b->RemoveListener(listener);
        listener = 0;
    }
    b->gameObject()->SetActive(isShown);
    if (isShown) {
        listener = b->AddListener(std::move(onTap));
    }
}

void PopupHintSkill::OnBuyClick(std::function<void()> onFail) {
    const HintSkillInfo* info = Orlix::Pool::Get<GameConfig>()->hintSkillConfig.GetSkillInfo(m_SkillType);
    if (info == nullptr) {
        return;
    }
    // The callback holds a handle and plain values instead of this and info, so a paid pack is
    // still credited when the popup is gone.
    engine::ObjectHandle<PopupHintSkill> self(this);
    const HintSkillType type = m_SkillType;
    const int pack = info->amountInPack;
    std::function<void()> paid = [self, type, pack] {
        Orlix::Pool::Get<Orlix::PlayerSecret>()->AddHintSkill(type, pack);
        if (PopupHintSkill* popup = self.Get()) {
            popup->Hide();
            // Runs after the pack was added, so a refresh reads the new stock.
            if (popup->onStockChanged) {
                popup->onStockChanged();
            }
        }
    };
    std::function<void()> short_ = [onFail] {
        if (onFail) {
            onFail();
        }
    };
    Orlix::EventController::RaiseEvent(EventList::GamePlay::CHECK_USE_MONEY,
                                       EventParam(static_cast<engine::Component*>(this),
                                                  static_cast<std::int64_t>(info->PackGold()), paid, short_));
}

void PopupHintSkill::OnUseByGoldClick(std::function<void()> doHintSkill, std::function<void()> onFail) {
    const HintSkillInfo* info = Orlix::Pool::Get<GameConfig>()->hintSkillConfig.GetSkillInfo(m_SkillType);
    if (info == nullptr) {
        return;
    }
    engine::ObjectHandle<PopupHintSkill> self(this);
    // Nothing is added to the stock on this path: the skill runs at once, whether or not the popup
    // still exists, and then the popup closes.
    std::function<void()> paid = [self, doHintSkill] {
        if (doHintSkill) {
            doHintSkill();
        }
        if (PopupHintSkill* popup = self.Get()) {
            popup->Hide();
        }
    };
    std::function<void()> short_ = [onFail] {
        if (onFail) {
            onFail();
        }
    };
    Orlix::EventController::RaiseEvent(EventList::GamePlay::CHECK_USE_MONEY,
                                       EventParam(static_cast<engine::Component*>(this),
                                                  static_cast<std::int64_t>(info->gold), paid, short_));
}
