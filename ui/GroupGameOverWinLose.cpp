/*
 * Plays the opening of the win banner as four tweens started together, each effectDuration long.
 * ShowTween learns where the bands rest, puts the parts at their starting places and sizes, then
 * starts the tweens and keeps them in m_Tweens. That array lets a later call, or OnDestroy, stop
 * the ones still running.
 */
#include "ui/GroupGameOverWinLose.h"

#include "engine/tween/Tweens.h"
#include "ui/TweenTargets.h"

namespace Orlix {

namespace {

bool IsZero(const engine::Vector3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// A missing object gets a plain delay of the same length, so its slot in m_Tweens still holds a
// tween. The setter looks the object up through a handle at each step and skips the write once it
// is gone.
engine::Tween MoveLocal(engine::GameObject* object, engine::Vector3 from, engine::Vector3 to,
                        float duration) {
    if (object == nullptr) {
        return engine::Tweens::Delay(duration);
    }
    engine::ObjectHandle<engine::GameObject> target(object);
    return engine::Tweens::To(
               [target](engine::Vector3 p) {
                   if (engine::GameObject* live = target.Get()) {
                       live->transform()->SetLocalPosition(p);
                   }
               },
               from, to, duration)
        .SetTarget(object);
}

}  // namespace

void GroupGameOverWinLose::ShowTween() {
    engine::GameObject* band1 = rectangle1.Get();
    engine::GameObject* band2 = rectangle2.Get();
    // The home must be read before the band is moved to its start below, since the tween ends
    // there. An all-zero home stands for one not yet read.
    if (band1 != nullptr && IsZero(m_Rect1Home)) {
        m_Rect1Home = band1->transform()->localPosition();
    }
    if (band2 != nullptr && IsZero(m_Rect2Home)) {
        m_Rect2Home = band2->transform()->localPosition();
    }
    // Tweens of an earlier call would go on writing over the starting values set below.
    for (engine::Tween& tween : m_Tweens) {
        tween.Kill();
    }
    const engine::Vector3 start1{1500.0f, 0.0f, 0.0f};
    const engine::Vector3 start2{-1500.0f, -rect2StartY, 0.0f};
    if (band1 != nullptr) {
        band1->transform()->SetLocalPosition(start1);
    }
    if (band2 != nullptr) {
        band2->transform()->SetLocalPosition(start2);
    }
    engine::GameObject* cheer = textWinLost.Get() != nullptr ? textWinLost.Get()->gameObject() : nullptr;
    engine::GameObject* crown = imageCrown.Get();
    TweenTargets::SetScale(cheer, 0.1f);
    TweenTargets::SetScale(crown, 0.1f);
    m_Tweens[0] = MoveLocal(band1, start1, m_Rect1Home, effectDuration);
    m_Tweens[1] = MoveLocal(band2, start2, m_Rect2Home, effectDuration);
    m_Tweens[2] =
        TweenTargets::ScaleTo(cheer, 0.1f, 1.0f, effectDuration).SetEase(engine::Ease::InOutElastic);
    m_Tweens[3] = TweenTargets::ScaleTo(crown, 0.1f, 1.0f, effectDuration);
}

void GroupGameOverWinLose::OnDestroy() {
    for (engine::Tween& tween : m_Tweens) {
        tween.Kill();
    }
}

}  // namespace Orlix
