/*
 * Builds tweens that set one property of a UI object at each step. The four public tweens differ
 * only in the setter they hand to Animate, which deals with the null object, the handle and the
 * tween's target. SetScale and SetAlpha also work alone, for an immediate change.
 */
#include "ui/TweenTargets.h"

#include "engine/core/ObjectHandle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Orlix::TweenTargets {

namespace {

template <typename Value, typename Apply>
engine::Tween Animate(engine::GameObject* object, Value from, Value to, float duration, Apply apply) {
    if (object == nullptr) {
        return engine::Tweens::Delay(duration);
    }
    // The step function captures a handle, not the pointer, so a step that runs after the object
    // is destroyed skips the setter.
    engine::ObjectHandle<engine::GameObject> target(object);
    return engine::Tweens::To(
               [target, apply](Value value) {
                   if (engine::GameObject* live = target.Get()) {
                       apply(live, value);
                   }
               },
               from, to, duration)
        .SetTarget(object);
}

}  // namespace

void SetScale(engine::GameObject* object, float scale) {
    if (object != nullptr) {
        object->transform()->SetLocalScale({scale, scale, 1.0f});
    }
}

void SetAlpha(engine::GameObject* object, float alpha) {
    if (object == nullptr) {
        return;
    }
    // The colour is read and written back whole so that only alpha changes; without a graphic a
    // fade changes nothing but still takes its time.
    if (auto* graphic = object->GetComponent<engine::Graphic>()) {
        engine::Color color = graphic->color();
        color.a = alpha;
        graphic->SetColor(color);
    }
}

engine::Tween ScaleTo(engine::GameObject* object, float from, float to, float duration) {
    return Animate(object, from, to, duration, [](engine::GameObject* o, float s) { SetScale(o, s); });
}

engine::Tween ScaleXTo(engine::GameObject* object, float from, float to, float duration) {
    return Animate(object, from, to, duration, [](engine::GameObject* o, float s) {
        // Reads the scale again at each step, so y and z keep whatever other code sets meanwhile;
        // SetScale would overwrite them.
        engine::Vector3 scale = o->transform()->localScale();
        scale.x = s;
        o->transform()->SetLocalScale(scale);
    });
}

engine::Tween FadeTo(engine::GameObject* object, float from, float to, float duration) {
    return Animate(object, from, to, duration, [](engine::GameObject* o, float a) { SetAlpha(o, a); });
}

engine::Tween MoveTo(engine::GameObject* object, engine::Vector2 from, engine::Vector2 to, float duration) {
    return Animate(object, from, to, duration,
                   [](engine::GameObject* o, engine::Vector2 p) { o->transform()->SetAnchoredPosition(p); });
}

}  // namespace Orlix::TweenTargets
