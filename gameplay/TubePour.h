// The moving-out animations of Orlix::Tube: lift, return, pour out, and lifting the top layer as a
// water ball. A helper with the tube's private access (TubeFill holds the receiving side), so
// Tube.cpp keeps the model and drawing.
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
#include "engine/tween/Sequence.h"

namespace Orlix {

class DynamicWater2D;

}  // namespace Orlix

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

    static void AnimChoosetube(Tube& tube, std::function<void()> afterDoneAction);
    static void ReturnTube(Tube& tube, bool isImmediate, std::function<void()> onComplete);
    static void LiquidOut(Tube& tube, bool isLeft, Tube* filltube, std::function<void()> endAnimAction);
    static void AnimChooseTubeWaterBall(Tube& tube, engine::Image* waterBall,
                                        std::function<void()> endAnimAction);
    static void ReturnBallImmediate(Tube& tube, int colorId);

    // The unsigned angle (degrees) between the pour's horizontal direction (left when isLeft) and the
    // direction from `from` to `lip`.
    static float TiltAngle(engine::Vector2 from, engine::Vector2 lip, bool isLeft);

private:
    // A pour is planned first (PlanPour, then AimPour once the pivot has moved) and then played: the
    // tilt-and-fly timeline (TiltTimeline) and the moments the flow starts and ends (AddFlow).
    struct PourPlan;
    static PourPlan PlanPour(Tube& tube, bool isLeft, Tube& target);
    static void AimPour(const Tube& tube, PourPlan& plan);
    static engine::Sequence TiltTimeline(Tube& tube, const PourPlan& plan);
    static void AddFlow(Tube& tube, const PourPlan& plan, engine::Sequence& seq);
};

}  // namespace Orlix
