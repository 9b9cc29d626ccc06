// The authored look of one theme backdrop (assets/config/themes.json): its gradient, tiled
// pattern and top decoration, from which ThemeArt draws the theme's pictures.
#pragma once

#include <string>

#include "engine/render/RenderTypes.h"

namespace Orlix {

struct ThemeStyle {
    std::string name;  // the ThemeType's name; sprite names derive from it
    engine::Rgba8 top{90, 160, 220, 255};
    engine::Rgba8 bottom{200, 230, 250, 255};
    std::string pattern = "dots";  // dots, stars, hearts, bubbles, diamonds, leaves, snow, stripes, scales
    engine::Rgba8 patternColor{255, 255, 255, 40};
    int tileSize = 120;
    std::string decoration =
        "clouds";  // clouds, moon, bunting, waves, planet, pines, pyramids, skyline, houses, snow
    engine::Rgba8 decorationColor{255, 255, 255, 230};
    engine::Rgba8 accentColor{255, 220, 120, 255};

    static std::string SimpleSprite(const std::string& name) { return "theme_" + name + "_simple"; }
    static std::string TileSprite(const std::string& name) { return "theme_" + name + "_tile"; }
    static std::string TopSprite(const std::string& name) { return "theme_" + name + "_top"; }
    static std::string ShopSprite(const std::string& name) { return "theme_" + name + "_shop"; }
};

}  // namespace Orlix
