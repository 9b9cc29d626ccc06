// The root of a drawn UI tree: its object's rectangle is the reference canvas (1080 x 1920 units,
// origin at the centre, y up), and everything below it is drawn and hit by the pointer.
//
// Canvases are drawn in order of their camera's depth (canvases without a camera last, as an
// overlay), then sortingOrder, then scene order. Only root objects with a Canvas are drawn.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasSize.h"

namespace engine {

class Canvas : public Cloneable<Canvas, Behaviour> {
public:
    Canvas() = default;
    Canvas(const Canvas& other)
        : Cloneable<Canvas, Behaviour>(other),
          m_sortingOrder(other.m_sortingOrder),
          m_camera(other.m_camera) {}

    static constexpr Vector2 kReferenceSize = kCanvasSize;

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    Camera* camera() const { return m_camera.Get(); }
    void SetCamera(Camera* camera) { m_camera = camera; }

    // Sizes the object's rectangle to the reference canvas, centred.
    void Awake() override;

private:
    int m_sortingOrder = 0;
    ObjectHandle<Camera> m_camera;
};

}  // namespace engine
