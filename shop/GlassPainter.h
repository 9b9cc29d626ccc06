// Draws the glass of a tube skin for one row: the front picture (rim, glass body, highlights, etched
// pattern) drawn over the liquid, and the back picture (the shaded inside) drawn behind it; plus the
// pedestal, lid and faucet ornaments.
#pragma once

#include "engine/render/Bitmap.h"
#include "shop/TubeSkinShape.h"

namespace Orlix {

class GlassPainter {
public:
    // `layers` layers of `layerHeight` (the row's own layer height).
    static engine::Bitmap Front(const TubeSkinShape& shape, int layers, float layerHeight);
    static engine::Bitmap Back(const TubeSkinShape& shape, int layers, float layerHeight);
    static engine::Bitmap Pedestal(const TubeSkinShape& shape, int width, int height);
    static engine::Bitmap Lid(const TubeSkinShape& shape, int width, int height);
    static engine::Bitmap Faucet(const TubeSkinShape& shape);
};

}  // namespace Orlix
