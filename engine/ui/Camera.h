// A view of the canvas: canvases drawn through a camera are shown around its centre and zoom,
// in the order of the cameras' depth (lower first). The board can be drawn through a second camera
// while the screens use the main one.
//
// The view centre is the camera object's anchored position, in canvas units. The camera with the
// lowest depth fills the target with its background colour first.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Camera : public Cloneable<Camera, Behaviour> {
public:
    Camera() = default;

    int depth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }
    // Canvas units grow by this factor on screen (1: the canvas fills the window).
    float zoom() const { return m_zoom; }
    void SetZoom(float zoom) { m_zoom = zoom > 0.0f ? zoom : m_zoom; }
    Color backgroundColor() const { return m_background; }
    void SetBackgroundColor(Color color) { m_background = color; }

private:
    int m_depth = 0;
    float m_zoom = 1.0f;
    Color m_background = Color::black();
};

}  // namespace engine
