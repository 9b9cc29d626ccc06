// The moves of one board tube as the game controller asks for them: lift, put back, pour into
// another tube, lift the top layer as a ball and drop it, dim, and place on the board.
//
// It sits on every tube slot beside the Tube and is the one place where the controller's requests
// meet the tube's animations. Each request changes the tube model at the moments the pour
// animation does (multi pour: the target gains its layers when the pour starts; single pour: at
// the end of the flight; the source loses them when the pour ends; a dropped ball adds its layer
// when the drop starts) and runs its completion action when the move is over. Timings come from the
// tube's AnimationData; every wait is a tween bound to the tube's object, so the global tween speed
// (the pour speed-up) shortens them and they die with the tube. Main thread only.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "framework/BaseBehaviour.h"

namespace Orlix {

class Tube;

class TubeMotion final : public engine::Cloneable<TubeMotion, BaseBehaviour> {
public:
    // Units a lifted tube rises, and the height above its target a pouring tube flies to.
    static constexpr float kLiftHeight = 100.0f;
    static constexpr float kPourHeight = 400.0f;
    // Seconds of a short put-back and of a ball drop.
    static constexpr float kReturnTime = 0.2f;
    static constexpr float kBallDropTime = 0.3f;

    TubeMotion() = default;
    TubeMotion(const TubeMotion& other) : Cloneable(other) {}

    // Places the resting tube at a board position (anchored, centre pivot); a running move is
    // completed first.
    void PlaceAt(engine::Vector2 boardPosition);
    engine::Vector2 RestPosition() const { return m_RestPosition; }
    // The tube's current board position (centre).
    engine::Vector2 GetAnchorPos() const;

    // Lift; ignored while a lift or a return runs (done is then not run).
    void AnimChoosetube(std::function<void()> afterDoneAction);
    // Put back at once or by a short move; ignored while a lift or a return runs.
    void ReturnTube(bool isImmediate, std::function<void()> onComplete);
    // The whole pour into fillTube; endAnimAction runs when this tube is back at rest.
    void LiquidOut(bool isLeft, Tube& fillTube, std::function<void()> endAnimAction);
    // Raises the ball, coloured like the top layer, above this tube.
    void AnimChooseTubeWaterBall(engine::GameObject* waterBall, std::function<void()> endAnimAction);
    // Drops the ball into this tube (isReturn: back into its own tube, the model unchanged).
    void LiquidInWaterBall2(engine::GameObject* waterBall, int liquidInColorId,
                            std::function<void()> onComplete, bool isReturn);
    // Normal look (true) or dimmed (false).
    void HighLightTube(bool isHighLight);
    bool IsHighLighted() const { return m_IsHighLighted; }
    // True while this tube lifts or returns.
    bool IsLockWhenReturn() const { return m_IsLockTubeWhenReturn; }
    // True while pours are arriving into this tube.
    bool IsFilling() const { return m_FillTween.IsActive(); }
    // Ends every running move of this tube at once, without running completion actions.
    void StopAll();

private:
    Tube* SelfTube() const;
    engine::RectTransform* Rect() const;
    // A fill of `count` layers of the pour into this tube arriving over `duration`.
    void StartFill(int count, float duration);

    engine::Vector2 m_RestPosition;
    bool m_IsLockTubeWhenReturn = false;
    bool m_IsHighLighted = true;
    engine::Tween m_MoveTween;
    engine::Tween m_PourTween;
    engine::Tween m_FillTween;
    engine::Tween m_BallTween;
};

}  // namespace Orlix
