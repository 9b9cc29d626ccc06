// One pour from a source tube into a target, worked out before anything moves: which tubes, the
// layers it takes and their colour, the tilt side and pivots, where the source flies to and comes
// back to, how far it tilts, and the timings. The animator plans it and then plays it unchanged.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class RawImage;
class RectTransform;
}  // namespace engine

namespace Orlix {

class Tube;

struct TubePourPlan {
    Tube* source = nullptr;  // named in the pour announcement
    Tube* target = nullptr;  // live while the pour is planned; the timeline holds a checked handle
    bool isLeft = false;     // tilts to the left, about the left lip corner
    bool split = false;      // isSplitItRight: the tube turns about its centre
    bool multi = false;      // isMultiTube: the target gains the layers at once
    int n = 0;               // layers poured
    int c = 0;               // the source's layers before the pour
    int color = 0;
    float t1 = 0.0f;                       // the flight to the target
    float pour = 0.0f;                     // the flow: timeLiquidOut x n
    engine::RawImage* top = nullptr;       // the source's top layer picture
    engine::RectTransform* lip = nullptr;  // the lip corner the liquid leaves by
    engine::Vector2 pivot;                 // the source's pivot while it pours
    engine::Vector2 back;                  // where that pivot comes back to
    engine::Vector2 destination;           // where that pivot flies to
    float angle1 = 90.0f;                  // the tilt when the flow starts
    float angle2 = 90.0f;                  // the tilt when it ends
};

}  // namespace Orlix
