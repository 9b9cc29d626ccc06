// The authored parameters of one tube skin (assets/config/tube_skins.json) and the geometry made
// from them: the rows of a TubeSkinConfig and the outline of the inside of the glass.
//
// Units are board units (one unit is one pixel of the 1080 x 1920 canvas). A glass is a body with a
// rounded bottom, optionally tapered, optionally narrowing through shoulders into a neck, topped by
// a lip; below it an optional pedestal; a lid band and a faucet are optional ornaments.
#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "shop/TubeSkinConfig.h"

namespace Orlix {

struct TubeSkinShape {
    std::string name;
    float layerHeight = 100.0f;  // board units per layer (the board's table for this skin)
    float width = 120.0f;        // outer width of the body at its widest
    float wall = 6.0f;           // glass thickness
    float base = 10.0f;          // glass below the inner bottom (includes the bottom wall)
    float headroom = 60.0f;      // above the top layer up to the lip's top
    float bottomRadius = 60.0f;  // outer radius of the bottom corners (width / 2: a round bottom)
    float taper = 1.0f;          // width at the body's top / width at its bottom (1 straight)
    float shoulder = 0.0f;       // height of the shoulders narrowing into the neck (0: no neck)
    float neckWidth = 0.0f;      // outer width of the neck
    float lipFlare = 6.0f;       // extra width of the lip on each side
    float lipHeight = 12.0f;
    engine::Rgba8 tint{210, 235, 255, 255};
    float glassAlpha = 0.14f;  // opacity of the glass body over the liquid
    float rimAlpha = 0.85f;
    std::string pedestal;  // "", "plinth", "round", "stand", "wood", "gold"
    engine::Rgba8 pedestalColor{120, 90, 200, 255};
    std::string lid;  // "", "band", "rope", "crown"
    engine::Rgba8 lidColor{230, 190, 80, 255};
    bool faucet = false;
    engine::Rgba8 faucetColor{200, 200, 210, 255};
    std::string pattern;  // decoration etched on the glass: "", "dots", "stripes", "stars", "rings"

    // Outer size of the glass for `layers` layers of layerHeight.
    float Height(int layers) const { return base + static_cast<float>(layers) * layerHeight + headroom; }
    // The body's outer half-width at height y above the glass's bottom (before the lip).
    float BodyTopY(int layers) const;

    // The rows for 1 … maxLayers layers plus the full-3 and full-5 rows; sprite names carry the skin
    // index and the row height so the art can be drawn on demand.
    TubeSkinConfig BuildConfig(int skinIndex, int maxLayers = 5) const;
    TubeSkinInfo BuildRow(int skinIndex, int layers, float spanLayers) const;

    // Sprite names of a row's pictures.
    static std::string GlassSprite(int skinIndex, int layers);
    static std::string BackSprite(int skinIndex, int layers);
    static std::string MaskSprite(int skinIndex, int layers);
};

}  // namespace Orlix
