/*
 * Fills, lays out and shows the two groups of skill buttons. SetListHintButtons must run first, as
 * the refresh and disable steps walk the lists it fills. SetTapAction only stores the action,
 * which reaches the buttons at the next SetHintButtons. Both groups are refreshed and centred
 * whichever one is showing; ShowButtonGroup decides that from the flags.
 */
#include "ui/HintUI.h"

#include "config/Game.h"
#include "framework/Pool.h"

namespace Orlix {

namespace {

using ButtonList = std::vector<engine::ObjectHandle<HintButtonSkill>>;

// A filled list is left alone, so repeated calls add no duplicates; a list that is still empty is
// searched for again.
void Collect(const engine::ObjectHandle<engine::GameObject>& group, ButtonList& list) {
    engine::GameObject* object = group.Get();
    if (object == nullptr || !list.empty()) {
        return;
    }
    for (HintButtonSkill* button : object->GetComponentsInChildren<HintButtonSkill>(true)) {
        list.emplace_back(button);
    }
}

void Place(const engine::ObjectHandle<engine::GameObject>& group, bool isActive) {
    if (engine::GameObject* object = group.Get()) {
        object->SetActive(isActive);
        object->transform()->SetAnchoredPosition({0.0f, 100.0f});
    }
}

void Refresh(const ButtonList& list, bool isShowGold, const std::function<void(HintSkillType)>& onTap) {
    for (const auto& handle : list) {
        if (HintButtonSkill* button = handle.Get()) {
            // Set before SetButton, which binds a listener only when onTap is not empty.
            button->onTap = onTap;
            button->SetButton(isShowGold);
        }
    }
}

// The shown buttons of the row (the round settings variant sits apart) spread evenly about the
// group's centre, so that a hidden restart or settings button leaves no gap.
void CentreRow(const ButtonList& list) {
    constexpr float kStep = 216.0f;
    std::vector<HintButtonSkill*> row;
    for (const auto& handle : list) {
        if (HintButtonSkill* button = handle.Get();
            button != nullptr && !button->isRound && button->gameObject()->activeSelf()) {
            row.push_back(button);
        }
    }
    // The row is (n - 1) steps wide and starts half of that to the left of centre: four buttons
    // stand at -324, -108, 108 and 324. An empty row subtracts 0, since size() - 1 would wrap
    // round to a huge unsigned number.
    const float first = -kStep * static_cast<float>(row.size() - (row.empty() ? 0 : 1)) / 2.0f;
    for (std::size_t i = 0; i < row.size(); ++i) {
        engine::RectTransform* rect = row[i]->gameObject()->transform();
        rect->SetAnchoredPosition({first + kStep * static_cast<float>(i), rect->anchoredPosition().y});
    }
}

void DisableFirstAddTube(const ButtonList& list, bool isAddOneTube) {
    for (const auto& handle : list) {
        if (HintButtonSkill* button = handle.Get();
            button != nullptr && button->skillType == HintSkillType::AddTube) {
            button->SetActiveDisable(isAddOneTube);
            return;
        }
    }
}

}  // namespace

void HintUI::ShowButtonGroup() {
    const Orlix::Game& game = *Orlix::Pool::Get<Orlix::Game>();
    if (!game.IsHaveHintSkill()) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    Place(hintOpenPopup, game.IsHaveHintSkillWithPopup());
    Place(hintBuyImmediately, !game.IsHaveHintSkillWithPopup());
}

void HintUI::SetListHintButtons() {
    Collect(hintBuyImmediately, listBtnImmediately);
    Collect(hintOpenPopup, listBtnPopup);
}

void HintUI::SetHintButtons() {
    Refresh(listBtnImmediately, true, m_OnTap);
    Refresh(listBtnPopup, false, m_OnTap);
    // Centring comes after the refresh because SetButton decides which restart and settings
    // buttons are switched on, and the row counts only those.
    CentreRow(listBtnImmediately);
    CentreRow(listBtnPopup);
}

// Holds until the next SetHintButtons, which sets the cover again from the player record.
void HintUI::DisableAddTube(bool isAddOneTube) {
    DisableFirstAddTube(listBtnImmediately, isAddOneTube);
    DisableFirstAddTube(listBtnPopup, isAddOneTube);
}

void HintUI::SetTapAction(std::function<void(HintSkillType)> onTap) {
    m_OnTap = std::move(onTap);
}

}  // namespace Orlix
