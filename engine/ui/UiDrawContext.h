// What a UI component needs to draw itself: where its rectangle lands in target pixels, the alpha
// inherited from above it, and the painter and graphics services. Made by the CanvasRenderer for
// each object it visits.
#pragma once

#include <array>

#include "engine/math/Color.h"
#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace engine {

struct UiDrawContext {
    Painter* painter = nullptr;
    Graphics* graphics = nullptr;  // may be null (no textures, text or sprites then)
    Affine2D localToPixels;        // this object's local units -> target pixels
    Rect rect;                     // this object's rectangle in its local units
    float alpha = 1.0f;            // product of the alphas above this object

    RenderPoint ToPixels(Vector2 local) const {
        const Vector2 p = localToPixels.Apply(local);
        return {p.x, p.y};
    }
    // Target pixels per local unit along x (for sizing text rasterisation); at least a tiny value.
    float PixelsPerUnit() const;
    // The colour to draw with: `color` with the inherited alpha multiplied in.
    Rgba8 Tint(Color color) const { return Rgba8::FromFloats(color.r, color.g, color.b, color.a * alpha); }
    // Draws a local rectangle; uv maps its top-left .. bottom-right corners.
    void DrawRect(TextureId texture, const Rect& local, const UvRect& uv, Color color) const;
    // Corners of a local rectangle in pixels: top-left, top-right, bottom-right, bottom-left.
    std::array<RenderPoint, 4> Corners(const Rect& local) const;
};

}  // namespace engine
