// The receiving animations of Orlix::Tube: the fill, the merged fill of several pours, the drop of a
// water ball, and the splash routine on the shared surface. A helper with the tube's private access.
//
// A fill appends its layers to the colour list when it starts (the merged fill finds them already
// there) and, when it ends, rebuilds the tube from its list and reports to the game controller
// (ITubeHost::RemoveTubeIn) once per pour, also when a newer pour takes a running fill over.
#pragma once

#include <functional>

#include "engine/core/ObjectHandle.h"
#include "engine/routine/Routine.h"

class DynamicWater2D;

namespace engine {
class Image;
}

namespace Orlix {

class Tube;

class TubeFill {
public:
    // Seconds between two splashes of the splash routine.
    static constexpr float kSplashPeriod = 0.8f;

    static void LiquidIn(Tube& tube, int liquidInColorId, float time, int countLiquidIn);
    static void LiquidInMulti(Tube& tube, int liquidInColorId, float time, int countLiquidIn);
    static void LiquidInWaterBall2(Tube& tube, engine::Image* waterBall, int liquidInColorId,
                                   std::function<void()> onComplete, bool isReturn);

private:
    static void StartSplash(Tube& tube);
    static void StopSplash(Tube& tube);
    static engine::Routine SplashRoutine(engine::ObjectHandle<DynamicWater2D> water);
    // Confetti at the tube's inner bottom.
    static void Confetti(Tube& tube);
};

}  // namespace Orlix
