// The one place where window pixels and canvas units are converted.
//
// The canvas is a reference area (1080 x 1920 units by default, portrait) with its origin at the
// centre and y up. It is scaled uniformly to fit the target (window or offscreen picture) and
// centred, leaving letterbox bars on the two sides that are too long. Pixels have their origin at
// the target's top-left corner and y down.
#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/ui/CanvasSize.h"

namespace engine {

class CanvasViewport {
public:
    static constexpr float kReferenceWidth = kCanvasWidth;
    static constexpr float kReferenceHeight = kCanvasHeight;

    CanvasViewport() = default;
    CanvasViewport(float referenceWidth, float referenceHeight);

    // Recomputes scale and bars for a target of this many pixels (non-positive sizes count as 1).
    void SetTargetSize(int widthPixels, int heightPixels);

    float Scale() const { return m_Scale; }  // pixels per canvas unit
    float ReferenceWidth() const { return m_RefW; }
    float ReferenceHeight() const { return m_RefH; }
    int TargetWidth() const { return m_TargetW; }
    int TargetHeight() const { return m_TargetH; }
    // The canvas area inside the target, in pixels; outside it are the bars.
    PixelRect CanvasArea() const;

    RenderPoint ToPixels(float canvasX, float canvasY) const;
    RenderPoint ToCanvas(float pixelX, float pixelY) const;
    // True when the pixel lies on the canvas rather than on a bar.
    bool InsideCanvas(float pixelX, float pixelY) const;

private:
    float m_RefW = kReferenceWidth;
    float m_RefH = kReferenceHeight;
    int m_TargetW = static_cast<int>(kCanvasWidth);
    int m_TargetH = static_cast<int>(kCanvasHeight);
    float m_Scale = 1.0f;
    float m_OffsetX = 0.0f;  // pixels from the target's left edge to the canvas's left edge
    float m_OffsetY = 0.0f;
};

}  // namespace engine
