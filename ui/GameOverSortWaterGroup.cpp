/*
 * Adds a title animation to the base win screen and holds back the next button. Show restarts
 * everything from a hidden state, and the end of the sequence starts a separate delay that reveals
 * the button.
 */
#include "ui/GameOverSortWaterGroup.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "ui/TweenTargets.h"

namespace Orlix {

namespace tt = Orlix::TweenTargets;

// The object's id keeps two screens from stopping each other's tweens.
std::string GameOverSortWaterGroup::EffectId() const {
    return "effect" + std::to_string(gameObject()->id());
}

std::string GameOverSortWaterGroup::DelayId() const {
    return "delay" + std::to_string(gameObject()->id());
}

void GameOverSortWaterGroup::Show() {
    GameOverGroup::Show();
    // Both are stopped, since a delay left from an earlier showing would reveal the button too
    // soon.
    engine::Tweens::Kill(EffectId());
    engine::Tweens::Kill(DelayId());
    if (engine::GameObject* next = nextBtn.Get()) {
        next->SetActive(false);
    }
    engine::GameObject* icon = titleIcon.Get();
    engine::GameObject* shine = glow.Get();
    tt::SetAlpha(icon, 0.0f);
    tt::SetAlpha(shine, 0.0f);
    tt::SetScale(icon, 0.0f);
    engine::Sequence effect = engine::Tweens::NewSequence();
    effect.Insert(0.0f, tt::ScaleTo(icon, 0.0f, 1.5f, 0.4f).SetEase(engine::Ease::InExpo));
    effect.Insert(0.0f, tt::FadeTo(icon, 0.0f, 1.0f, 0.3f));
    // Starts as the growth ends at 0.4 s and settles at 0.9 s; with the default 0.5 s delay the
    // button shows at about 1.4 s.
    effect.Insert(0.4f, tt::ScaleTo(icon, 1.5f, 1.0f, 0.5f).SetEase(engine::Ease::OutBounce));
    effect.Insert(0.4f, tt::FadeTo(shine, 0.0f, 1.0f, 0.3f));
    engine::ObjectHandle<engine::GameObject> next(nextBtn);
    const std::string delayId = DelayId();
    const float delay = delayShowNextTime;
    effect.OnComplete([next, delayId, delay] {
        engine::Tweens::Delay(delay).SetId(delayId).OnComplete([next] {
            if (engine::GameObject* button = next.Get()) {
                button->SetActive(true);
            }
        });
    });
    effect.SetId(EffectId()).SetTarget(gameObject());
}

void GameOverSortWaterGroup::OnDestroy() {
    engine::Tweens::Kill(EffectId());
    engine::Tweens::Kill(DelayId());
}

}  // namespace Orlix
