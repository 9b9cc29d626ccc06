// Small helpers on a tube's parts that its view and animator share: moving a rectangle's anchored
// y, as a setter and as a tween bound to the rectangle's object, and showing or hiding one part.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Orlix::TubeParts {

inline void SetAnchoredY(engine::RectTransform* rect, float y) {
    rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

// Dies with the rectangle's object.
inline engine::Tween AnchoredY(engine::RectTransform* rect, float from, float to, float duration) {
    return engine::Tweens::To([rect](float y) { SetAnchoredY(rect, y); }, from, to, duration)
        .SetTarget(rect->gameObject());
}

// Shows or hides a part's object; nothing for a missing part.
inline void SetShown(engine::Component* part, bool shown) {
    if (part != nullptr && part->gameObject() != nullptr) {
        part->gameObject()->SetActive(shown);
    }
}

inline void ShowLayer(engine::RawImage* layer, bool shown) {
    if (layer != nullptr) {
        layer->gameObject()->SetActive(shown);
    }
}

}  // namespace Orlix::TubeParts
