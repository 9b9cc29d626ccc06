// Clips everything below its object to the object's rectangle, exactly, under any rotation.
//
// The outline is the rectangle as placed on screen (a convex quadrilateral); nested masks clip to
// the overlap of their outlines. The object's own graphic is drawn unless showMaskGraphic is off.
// Pointer hits outside the outline do not reach the masked subtree either.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"

namespace engine {

class Mask : public Cloneable<Mask, Behaviour> {
public:
    Mask() : Cloneable<Mask, Behaviour>(ComponentRole::Mask) {}
    bool showMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool on) { m_showMaskGraphic = on; }

private:
    bool m_showMaskGraphic = true;
};

}  // namespace engine
