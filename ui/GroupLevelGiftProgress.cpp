/*
 * Moves the gift's progress on and shows it as a shrinking cover. The record changes at once and
 * the bar only animates towards it, so after SetShadowFill, CheckShowBtnGift can test for a full
 * gift without waiting for the tween. ShowTube swaps the gift picture for a tube, and the next
 * SetShadowFill swaps it back.
 */
#include "ui/GroupLevelGiftProgress.h"

#include <cmath>

#include "config/GameConfig.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/Pool.h"
#include "player/PlayerSecret.h"
#include "ui/ScreenHooks.h"

namespace Orlix {

void GroupLevelGiftProgress::SetShadowFill() {
    if (engine::GameObject* gift = m_GiftSet.Get()) {
        gift->SetActive(true);
    }
    if (engine::GameObject* tube = tubeImg.Get()) {
        tube->SetActive(false);
    }
    PlayerSecret& player = *Pool::Get<PlayerSecret>();
    // Taken before the record changes, to give the tween its starting cover. With progress 0.5 and
    // a draw of 0.25, the cover goes from 0.5 to 0.25 and the text from 50% to 75%.
    const float from = 1.0f - player.giftProgressValue;
    SetFill(from);
    const engine::Vector2 range = Pool::Get<GameConfig>()->levelProgressAddValue;
    player.AddGiftProgressValue(engine::Random::Range(range.x, range.y));
    const float to = 1.0f - player.giftProgressValue;
    m_FillTween.Kill();
    engine::ObjectHandle<GroupLevelGiftProgress> self(this);
    m_FillTween = engine::Tweens::To(
                      [self](float fill) {
                          if (GroupLevelGiftProgress* bar = self.Get()) {
                              bar->SetFill(fill);
                          }
                      },
                      from, to, 0.5f)
                      .SetTarget(gameObject());
}

std::string GroupLevelGiftProgress::GetTxtPercent(float fill) {
    // A small tolerance, so that a cover of exactly 0.3 (stored as 0.29999...) reads 70%, not 69%.
    const float percent = (1.0f - fill) * 100.0f;
    return std::to_string(static_cast<int>(std::floor(percent + 1e-3f))) + "%";
}

bool GroupLevelGiftProgress::CheckShowBtnGift(engine::Button* btnGift) {
    PlayerSecret& player = *Pool::Get<PlayerSecret>();
    // The exact comparison relies on the record capping progress at 1.
    const bool isFull = player.giftProgressValue == 1.0f;
    if (isFull) {
        // After this a second call for the same gift returns false. A running fill tween keeps the
        // end value it was given, so the bar still reaches 100%.
        player.ResetGiftProgress();
    }
    if (btnGift != nullptr) {
        btnGift->gameObject()->SetActive(isFull);
    }
    return isFull;
}

void GroupLevelGiftProgress::ShowTube(int index) {
    if (engine::GameObject* gift = m_GiftSet.Get()) {
        gift->SetActive(false);
    }
    if (engine::GameObject* tube = tubeImg.Get()) {
        tube->SetActive(true);
        ScreenHooks::Get().drawShopItem(tube, ScreenHooks::kTubeTab, index);
    }
}

void GroupLevelGiftProgress::SetFill(float fill) {
    if (engine::Image* cover = m_GiftShadow.Get()) {
        cover->SetFillAmount(fill);
    }
    if (engine::Text* text = m_TxtPercent.Get()) {
        text->SetText(GetTxtPercent(fill));
    }
}

}  // namespace Orlix
