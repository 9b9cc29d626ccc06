/*
 * Derives one or both sides of the object's rectangle from the ratio and writes them to its
 * RectTransform, once per call.
 */
#include "engine/ui/RatioFitScaler.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void RatioFitScaler::Recompute() {
    RectTransform* t = transform();
    if (t == nullptr || m_mode == AspectMode::None) {
        return;
    }
    const Vector2 size = t->size();
    switch (m_mode) {
        case AspectMode::WidthControlsHeight:
            t->SetSizeWithCurrentAnchors(RectAxis::Vertical, size.x / m_ratio);
            break;
        case AspectMode::HeightControlsWidth:
            t->SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.y * m_ratio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const Vector2 parent = t->parentSize();
            if (parent.x <= 0.0f || parent.y <= 0.0f) {
                return;
            }
            const bool fit = m_mode == AspectMode::FitInParent;
            // Fit takes the tighter side and envelope the looser one. With a 1000 x 500 parent and
            // ratio 1, fit gives 500 x 500 and envelope 1000 x 1000.
            const bool widthLimits = (parent.x / parent.y < m_ratio) == fit;
            Vector2 target =
                widthLimits ? Vector2{parent.x, parent.x / m_ratio} : Vector2{parent.y * m_ratio, parent.y};
            // With both anchors at one point the parent's size drops out, so sizeDelta is the size
            // itself.
            t->SetAnchorMin({0.5f, 0.5f});
            t->SetAnchorMax({0.5f, 0.5f});
            t->SetSizeDelta(target);
            t->SetAnchoredPosition({0.0f, 0.0f});
            break;
        }
        case AspectMode::None:
            break;
    }
}

}  // namespace engine
