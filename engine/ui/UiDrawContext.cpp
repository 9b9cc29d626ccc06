/*
 * Turns a local rectangle into four target-pixel corners and hands them to the painter, tinted
 * with the inherited alpha.
 */
#include "engine/ui/UiDrawContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

float UiDrawContext::PixelsPerUnit() const {
    // The length of (a, b), so signs do not matter: a = 3, b = 4 gives 5. The floor keeps a
    // collapsed scale from answering 0.
    const float sx = std::sqrt(localToPixels.a * localToPixels.a + localToPixels.b * localToPixels.b);
    return std::max(sx, 1e-4f);
}

std::array<RenderPoint, 4> UiDrawContext::Corners(const Rect& r) const {
    return {ToPixels({r.xMin(), r.yMax()}), ToPixels({r.xMax(), r.yMax()}), ToPixels({r.xMax(), r.yMin()}),
            ToPixels({r.xMin(), r.yMin()})};
}

void UiDrawContext::DrawRect(TextureId texture, const Rect& local, const UvRect& uv, Color color) const {
    if (painter == nullptr || local.width <= 0.0f || local.height <= 0.0f) {
        return;
    }
    painter->DrawQuad(texture, Corners(local), uv, Tint(color));
}

}  // namespace engine
