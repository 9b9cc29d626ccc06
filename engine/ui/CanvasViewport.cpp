/*
 * Fits the reference area into a target with one uniform scale and two centring offsets, which
 * SetTargetSize computes and both conversions then share, so ToCanvas undoes ToPixels, including
 * its y flip.
 */
#include "engine/ui/CanvasViewport.h"

#include <algorithm>

namespace engine {

CanvasViewport::CanvasViewport(float referenceWidth, float referenceHeight)
    : m_RefW(std::max(referenceWidth, 1.0f)), m_RefH(std::max(referenceHeight, 1.0f)) {
    SetTargetSize(static_cast<int>(m_RefW), static_cast<int>(m_RefH));
}

void CanvasViewport::SetTargetSize(int widthPixels, int heightPixels) {
    m_TargetW = std::max(widthPixels, 1);
    m_TargetH = std::max(heightPixels, 1);
    // The smaller ratio lets both axes fit. A 1080 x 1920 reference on a 1080 x 2400 target gives
    // min(1, 1.25) = 1, hence m_OffsetX = 0 and m_OffsetY = (2400 - 1920) / 2 = 240.
    m_Scale = std::min(static_cast<float>(m_TargetW) / m_RefW, static_cast<float>(m_TargetH) / m_RefH);
    m_OffsetX = (static_cast<float>(m_TargetW) - m_RefW * m_Scale) * 0.5f;
    m_OffsetY = (static_cast<float>(m_TargetH) - m_RefH * m_Scale) * 0.5f;
}

PixelRect CanvasViewport::CanvasArea() const {
    return {m_OffsetX, m_OffsetY, m_RefW * m_Scale, m_RefH * m_Scale};
}

RenderPoint CanvasViewport::ToPixels(float x, float y) const {
    return {m_OffsetX + (x + m_RefW * 0.5f) * m_Scale, m_OffsetY + (m_RefH * 0.5f - y) * m_Scale};
}

RenderPoint CanvasViewport::ToCanvas(float px, float py) const {
    return {(px - m_OffsetX) / m_Scale - m_RefW * 0.5f, m_RefH * 0.5f - (py - m_OffsetY) / m_Scale};
}

bool CanvasViewport::InsideCanvas(float px, float py) const {
    const PixelRect a = CanvasArea();
    return px >= a.x && py >= a.y && px < a.x + a.w && py < a.y + a.h;
}

}  // namespace engine
