// The base of every UI component that draws: a colour, a raycast-target switch and a Draw call.
//
// A graphic draws while it is enabled and its object is active in the hierarchy. Its colour's
// alpha also multiplies the alpha of everything below its object, so fading a parent fades its
// subtree. As a raycast target it receives the pointer inside its rectangle (HitTest narrows that)
// and blocks every target drawn below it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

class Graphic : public Behaviour {
public:
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    // Draws into ctx (its rect is this object's rectangle).
    virtual void Draw(UiDrawContext& ctx) = 0;
    // True when a local point inside the rectangle counts as a hit (default: all of it).
    virtual bool HitTest(Vector2 localPoint, const Rect& rect) const { return rect.Contains(localPoint); }
    // The part of its rectangle the last draw covered, in the object's local units (the whole
    // rectangle unless the graphic says otherwise; empty when it drew nothing).
    virtual Rect DrawnArea(const Rect& rect) const { return rect; }
    // Whether the alpha of this graphic multiplies into its object's children.
    virtual bool PassesAlphaDown() const { return true; }

protected:
    Graphic() : Behaviour(ComponentRole::Graphic) {}
    Graphic(const Graphic&) = default;

private:
    Color m_color = Color::white();
    bool m_raycastTarget = true;
};

}  // namespace engine
