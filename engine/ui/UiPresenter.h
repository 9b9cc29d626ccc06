// The engine's presenter (frame step 9) for canvases: draws the scene through a Graphics.
//
// Keeps the viewport that input uses to map pointer pixels, sized to the target every frame, so a
// resized window is letterboxed from the next frame on.
#pragma once

#include "engine/core/FrameHooks.h"
#include "engine/render/Graphics.h"
#include "engine/ui/CanvasViewport.h"

namespace engine {

class UiPresenter final : public Presenter {
public:
    explicit UiPresenter(Graphics& graphics);

    void Present(Engine& engine) override;
    const CanvasViewport& Viewport() const { return m_Viewport; }
    int FramesDrawn() const { return m_Frames; }

private:
    Graphics& m_Graphics;
    CanvasViewport m_Viewport;
    int m_Frames = 0;
};

}  // namespace engine
