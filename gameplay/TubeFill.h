// The receiving animations of Orlix::Tube: the fill, the merged fill of several pours, the drop of a
// water ball, and the splash routine on the shared surface. A helper with the tube's private access.
//
// A fill appends its layers to the colour list when it starts (the merged fill finds them already
// there) and, when it ends, rebuilds the tube from its list and reports to the game controller
// (ITubeHost::RemoveTubeIn) once per pour, also when a newer pour takes a running fill over.
#pragma once

#include <functional>

#include "engine/core/ObjectHandle.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace Orlix {

class DynamicWater2D;

}  // namespace Orlix

namespace engine {
class Image;
class RawImage;
}  // namespace engine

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
    // The end of a single fill; the steps of a multi fill: taking over a running fill (answers the
    // new duration and moves startY to where it stood), starting a new one on layer `slot`, the
    // rising tweens and the end.
    static void EndFill(Tube& tube, engine::Color color);
    static float TakeOverFill(Tube& tube, float end, float duration, float& startY);
    static void StartMultiFill(Tube& tube, int slot, engine::Color color, float startY);
    static void AddRiseTweens(Tube& tube, engine::Sequence& seq, float t0, float startY, float end,
                              float duration, engine::Ease ease);
    static void EndMultiFill(Tube& tube, engine::Color color);
    // The layer images below `fill` lose their surface texture.
    static void ClearTextureBelow(Tube& tube, engine::RawImage* fill);
    static void StartSplash(Tube& tube);
    static void StopSplash(Tube& tube);
    static engine::Routine SplashRoutine(engine::ObjectHandle<DynamicWater2D> water);
    // Confetti at the tube's inner bottom.
    static void Confetti(Tube& tube);
};

}  // namespace Orlix
