// Tweens of the screens' usual properties (uniform scale, width scale, alpha, anchored position)
// on an object held by handle: a tween whose object has gone does nothing and dies with it.
//
// A null object gives an empty delay of the same length, so a timeline keeps its shape when a
// designer leaves a picture out.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace Orlix::TweenTargets {

void SetScale(engine::GameObject* object, float scale);
// The alpha of the object's graphic (image or text), when it has one.
void SetAlpha(engine::GameObject* object, float alpha);

engine::Tween ScaleTo(engine::GameObject* object, float from, float to, float duration);
// The x scale only (a card turning about its vertical axis).
engine::Tween ScaleXTo(engine::GameObject* object, float from, float to, float duration);
engine::Tween FadeTo(engine::GameObject* object, float from, float to, float duration);
engine::Tween MoveTo(engine::GameObject* object, engine::Vector2 from, engine::Vector2 to, float duration);

}  // namespace Orlix::TweenTargets
