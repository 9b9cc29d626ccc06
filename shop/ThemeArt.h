// Draws a theme's backdrop pictures from its ThemeStyle: the plain gradient, the tiled pattern over
// the whole canvas, the top decoration and the shop preview.
#pragma once

#include "engine/render/Bitmap.h"
#include "engine/ui/CanvasSize.h"
#include "shop/ThemeStyle.h"

namespace Orlix {

class ThemeArt {
public:
    static constexpr int kCanvasWidth = static_cast<int>(engine::kCanvasWidth);
    static constexpr int kCanvasHeight = static_cast<int>(engine::kCanvasHeight);
    static constexpr int kTopHeight = 520;

    static engine::Bitmap Simple(const ThemeStyle& style);
    static engine::Bitmap Tile(const ThemeStyle& style);
    static engine::Bitmap Top(const ThemeStyle& style);
    static engine::Bitmap Shop(const ThemeStyle& style);
    // One cell of the pattern, tileSize square.
    static engine::Bitmap PatternCell(const ThemeStyle& style);
};

}  // namespace Orlix
