/*
 * Awake overwrites the object's anchors, pivot, size and position, keeps rotation and scale, and
 * needs a RectTransform to act.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"

namespace engine {

void Canvas::Awake() {
    if (RectTransform* t = transform()) {
        t->SetAnchorMin({0.5f, 0.5f});
        t->SetAnchorMax({0.5f, 0.5f});
        t->SetPivot({0.5f, 0.5f});
        t->SetSizeDelta(kReferenceSize);
        t->SetAnchoredPosition({0.0f, 0.0f});
    }
}

}  // namespace engine
