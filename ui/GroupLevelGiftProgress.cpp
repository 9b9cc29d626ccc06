#include "ui/GroupLevelGiftProgress.h"

#include <cmath>

#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/Pool.h"
#include "gameplay/GameConfig.h"
#include "player/PlayerSecret.h"

namespace Orlix {

void GroupLevelGiftProgress::SetShadowFill() {
    if (engine::GameObject* gift = m_GiftSet.Get()) {
        gift->SetActive(true);
    }
    if (TubeImage* tube = tubeImg.Get()) {
        tube->gameObject()->SetActive(false);
    }
    PlayerSecret& player = *Pool::Get<PlayerSecret>();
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
    const bool isFull = player.giftProgressValue == 1.0f;
    if (isFull) {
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
    if (TubeImage* tube = tubeImg.Get()) {
        tube->gameObject()->SetActive(true);
        tube->ShowTubeSkin(index);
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
