// Draws the scene's canvases and finds what the pointer is over: the one walk of the UI tree.
//
// Order: canvases by camera depth (overlay canvases without a camera last), then sortingOrder,
// then scene order; within a canvas, depth first in sibling order, so later siblings are drawn on
// top and an object's graphics come before its children. Switched-off objects and disabled
// graphics are skipped. Alpha multiplies down the tree; masks clip their subtree. Everything is
// clipped to the canvas area, so the letterbox bars stay clear. Main thread only.
#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/CanvasViewport.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

struct UiHit {
    GameObject* object = nullptr;  // the object of the topmost raycast target
    Graphic* graphic = nullptr;
    Vector2 localPoint;  // the pointer in that object's local units
    explicit operator bool() const { return object != nullptr; }
};

// One graphic as the last frame drew it (see CanvasRenderer::Survey). Boxes are axis-aligned
// target-pixel boxes: x0/y0 the top left, x1/y1 the bottom right.
struct DrawnBox {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
};

struct DrawnGraphic {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    DrawnBox rect;   // the object's rectangle
    DrawnBox drawn;  // what the graphic covered (Graphic::DrawnArea), before clipping
    DrawnBox clip;   // the masks and the canvas area around it
    float alpha = 1.0f;  // the graphic's own alpha times the alpha inherited from above
};

class CanvasRenderer {
public:
    // Active canvases on root objects, in draw order.
    static std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);

    // Draws one frame into graphics' painter (Begin ... End), the viewport sized to its target.
    static void DrawFrame(const Scene& scene, Graphics& graphics, CanvasViewport& viewport);

    // Every enabled graphic on an active object, in draw order, as the last drawn frame placed it
    // (for layout checks; nothing is drawn).
    static std::vector<DrawnGraphic> Survey(const Scene& scene, const CanvasViewport& viewport);

    // The topmost raycast target under a target pixel, honouring masks; empty when none (or when
    // the pixel is on a letterbox bar).
    static UiHit Raycast(const Scene& scene, const CanvasViewport& viewport, Vector2 pixel);

    // Where an object's local units land in target pixels, and its rectangle; false when the object
    // is not below a canvas.
    static bool LocalToPixels(const GameObject& object, const CanvasViewport& viewport, Affine2D& out,
                              Rect& rect);
    // The pixel at the centre of an object's rectangle (for taps by name in tests and autoplay).
    static bool CentreInPixels(const GameObject& object, const CanvasViewport& viewport, Vector2& out);

    // Canvas units -> target pixels for a canvas (its camera's view, or the plain canvas).
    static Affine2D ViewMatrix(const Canvas& canvas, const CanvasViewport& viewport);
};

}  // namespace engine
