/*
 * Pushes a stored skin part's placement, visibility and sprite onto live interface objects; an
 * image's rectangle needs its own SkinRect::CopyTo call.
 */
#include "shop/TubeSkinInfo.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Orlix {

void SkinRect::CopyTo(engine::RectTransform& rect) const {
    rect.SetAnchorMax(anchorMax);
    rect.SetAnchorMin(anchorMin);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(anchoredPosition);
    rect.SetSizeDelta(sizeDelta);
}

void SkinImage::CopyTo(engine::Image& image) const {
    image.SetEnabled(enabled);
    image.SetSprite(sprite);
}

}  // namespace Orlix
