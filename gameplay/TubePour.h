// The pour animations of Orlix::Tube: lift, return, pour out, fill, merged fill, water ball and the
// splash routine. A helper with the tube's private access, so Tube.cpp keeps the model and drawing.
//
// Every animation is a tween or sequence bound to the tube's object (it dies with the tube) and runs
// on scaled game time; the colour lists change at fixed moments of the timelines, which the game
// controller relies on: a single pour's target gains its layers when the liquid starts to flow
// (timeTubeMoveToDesPos after the pour begins) and the source loses them when the flow ends
// (timeTubeMoveToDesPos + timeLiquidOut x n); in the multi style the target gains them at once;
// a thrown ball's colour is appended when the drop starts.
#pragma once

#include <functional>

#include "engine/core/ObjectHandle.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"

class DynamicWater2D;

namespace engine {
class Image;
}

namespace Orlix {

class Tube;

class TubePour {
public:
    // Units the source flies above the target's centre.
    static constexpr float kLiftHeight = 100.0f;
    static constexpr float kReturnTime = 0.2f;
    static constexpr float kSplashPeriod = 0.8f;

    static void AnimChoosetube(Tube& tube, std::function<void()> afterDoneAction);
    static void ReturnTube(Tube& tube, bool isImmediate, std::function<void()> onComplete);
    static void LiquidOut(Tube& tube, bool isLeft, Tube* filltube, std::function<void()> endAnimAction);
    static void LiquidIn(Tube& tube, int liquidInColorId, float time, int countLiquidIn);
    static void LiquidInMulti(Tube& tube, int liquidInColorId, float time, int countLiquidIn);
    static void AnimChooseTubeWaterBall(Tube& tube, engine::Image* waterBall,
                                        std::function<void()> endAnimAction);
    static void LiquidInWaterBall2(Tube& tube, engine::Image* waterBall, int liquidInColorId,
                                   std::function<void()> onComplete, bool isReturn);
    static void ReturnBallImmediate(Tube& tube, int colorId);

    // The unsigned angle (degrees) between the pour's horizontal direction (left when isLeft) and the
    // direction from `from` to `lip`.
    static float TiltAngle(engine::Vector2 from, engine::Vector2 lip, bool isLeft);

private:
    static void StartSplash(Tube& tube);
    static void StopSplash(Tube& tube);
    static engine::Routine SplashRoutine(engine::ObjectHandle<DynamicWater2D> water);
    // Confetti at the tube's inner bottom.
    static void Confetti(Tube& tube);
};

}  // namespace Orlix
