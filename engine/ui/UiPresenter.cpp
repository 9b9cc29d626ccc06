/*
 * Draws the engine's scene once per Present and counts the frames; the viewport has the target's
 * size before the first one.
 */
#include "engine/ui/UiPresenter.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasRenderer.h"

namespace engine {

UiPresenter::UiPresenter(Graphics& graphics) : m_Graphics(graphics) {
    m_Viewport.SetTargetSize(graphics.Target().Width(), graphics.Target().Height());
}

void UiPresenter::Present(Engine& engine) {
    CanvasRenderer::DrawFrame(engine.scene(), m_Graphics, m_Viewport);
    ++m_Frames;
}

}  // namespace engine
