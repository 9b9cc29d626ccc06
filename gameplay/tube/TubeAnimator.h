// The animations of one tube: lift and return, the pour out (planned, then played), the fill and
// the merged fill of several pours, lifting and dropping a water ball, and the splash routine on the
// shared surface; with their tweens and the positions they remember.
//
// Tube owns one animator and forwards its animation operations to it. The animator moves the view's
// parts and changes the model's colour list at fixed moments of its timelines, which the game
// controller relies on: a single pour's target gains its layers when the liquid starts to flow
// (timeTubeMoveToDesPos after the pour begins) and the source loses them when the flow ends
// (timeTubeMoveToDesPos + timeLiquidOut x n); in the multi style the target gains them at once; a
// thrown ball's colour is appended when the drop starts. A fill that ends rebuilds its tube and
// reports it through the hooks it was given. Every tween is bound to the tube's object (it dies with
// the tube) and runs on scaled game time.
#pragma once

#include <functional>
#include <vector>

#include "effects/DynamicWater2D.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "gameplay/tube/TubePourPlan.h"

namespace engine {
class Behaviour;
class Image;
class RawImage;
}  // namespace engine

namespace Orlix {

class Tube;
class TubeModel;
class TubeView;
struct TubeSetup;

class TubeAnimator {
public:
    // Units the lifted tube rises.
    static constexpr float kLiftHeight = 100.0f;
    static constexpr float kReturnTime = 0.2f;
    // Seconds between two splashes of the splash routine.
    static constexpr float kSplashPeriod = 0.8f;

    // What the animator asks of its tube when a fill ends.
    struct Hooks {
        // Reload the tube from colours given top first; resetColors replaces the colour list.
        std::function<void(const std::vector<int>& topFirst, bool resetColors)> rebuild;
        // Tell the game controller that a pour into this tube has arrived (ITubeHost::RemoveTubeIn).
        std::function<void()> fillArrived;
    };

    // owner is the tube's behaviour: the routines run on it and the tweens are bound to its object.
    TubeAnimator(engine::Behaviour& owner, TubeModel& model, TubeView& view, const TubeSetup& setup,
                 Hooks hooks);
    TubeAnimator(const TubeAnimator&) = delete;
    TubeAnimator& operator=(const TubeAnimator&) = delete;

    // ---- Lift, return, ball (TubeAnimator.cpp) -------------------------------------------------

    // Lifts the tube by kLiftHeight over timeTubeMoveUp; afterDoneAction once up. Ignored while a
    // lift or return runs.
    void AnimChoosetube(std::function<void()> afterDoneAction);
    // Puts a lifted tube back (at once, or over kReturnTime); onComplete at the end. Ignored
    // (onComplete not run) while a lift or return runs.
    void ReturnTube(bool isImmediate, std::function<void()> onComplete);
    // Kills, completing it, the lift or return (its completion runs).
    void FinishLift();
    void AnimChooseTubeWaterBall(engine::Image* waterBall, std::function<void()> endAnimAction);
    void ReturnBallImmediate(int colorId);
    // Kills, completing them, the pour-out, pour-in, lift and water-ball tweens.
    void ClearAllAnim();

    // ---- Pour out (TubeAnimatorPour.cpp) -------------------------------------------------------

    // The pour of `count` layers (the model's stored count for this move) from source, the tube
    // that owns this animator, into target, tilted left when isLeft, before anything moves.
    TubePourPlan PlanPour(Tube& source, bool isLeft, Tube& target, int count) const;
    // Plays a plan: the tilt-and-fly timeline, the flow with its two moments, and the return;
    // endAnimAction when the source is back.
    void PlayPour(TubePourPlan plan, std::function<void()> endAnimAction);
    // The unsigned angle (degrees) between the pour's horizontal direction (left when isLeft) and the
    // direction from `from` to `lip`.
    static float TiltAngle(engine::Vector2 from, engine::Vector2 lip, bool isLeft);

    // ---- Fill (TubeAnimatorFill.cpp) -----------------------------------------------------------

    void LiquidIn(int liquidInColorId, float time, int countLiquidIn);
    void LiquidInMulti(int liquidInColorId, float time, int countLiquidIn);
    void LiquidInWaterBall2(engine::Image* waterBall, int liquidInColorId, std::function<void()> onComplete,
                            bool isReturn);

    bool IsLockTubeWhenReturn() const { return m_IsLockTubeWhenReturn; }
    bool IsPouring() const { return m_LiquidOutTween.IsActive(); }
    bool IsFilling() const { return m_LiquidInTween.IsActive(); }
    // The layers when a merged fill started arriving, for the completion test at its end.
    const std::vector<int>& listColorTmp() const { return m_ListColorTmp; }

private:
    // The steps of a pour: aiming once the pivot has moved, the tilt-and-fly timeline, the flow.
    void AimPour(TubePourPlan& plan) const;
    engine::Sequence TiltTimeline(const TubePourPlan& plan);
    void AddSplitReturn(engine::Sequence& seq, float moveAt);
    void AddFlow(const TubePourPlan& plan, engine::Sequence& seq);
    void StartFlow(const TubePourPlan& plan);
    void EndPour(std::function<void()> endAnimAction);

    // The end of a single fill; the steps of a merged fill: taking over a running fill (answers the
    // new duration and moves startY to where it stood), starting a new one on layer `slot`, the
    // rising tweens and the end.
    void EndFill(engine::Color color);
    float TakeOverFill(float end, float duration, float& startY);
    void StartMultiFill(int slot, engine::Color color, float startY);
    void AddRiseTweens(engine::Sequence& seq, float t0, float startY, float end, float duration,
                       engine::Ease ease);
    void EndMultiFill(engine::Color color);
    // The layer images below `fill` lose their surface texture.
    void ClearTextureBelow(engine::RawImage* fill);
    void StartSplash();
    void StopSplash();
    static engine::Routine SplashRoutine(engine::ObjectHandle<DynamicWater2D> water);
    // Confetti at the tube's inner bottom.
    void Confetti();

    engine::Behaviour& m_Owner;
    TubeModel& m_Model;
    TubeView& m_View;
    const TubeSetup& m_Setup;
    Hooks m_Hooks;

    engine::Tween m_TweenTubeRect;
    engine::Sequence m_LiquidOutTween;
    engine::Sequence m_LiquidInTween;
    engine::Sequence m_LiquidInTweenWaterBall;
    engine::Vector2 m_StartPosOrigin{};
    engine::Vector2 m_StartPivotPosLeft{};
    engine::Vector2 m_StartPivotPosRight{};
    engine::Vector3 m_StartPos{};
    engine::Vector3 m_ChoosePos{};
    engine::Vector3 m_TubeTopPos{};
    engine::RawImage* m_LiquidFill = nullptr;
    std::vector<int> m_ListColorTmp;
    bool m_IsLockTubeWhenReturn = false;
    bool m_HasRestPos = false;  // a lift recorded the resting placement
    engine::RoutineHandle m_SplashLiquidCorou;
};

}  // namespace Orlix
