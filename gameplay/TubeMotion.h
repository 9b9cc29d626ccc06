// The board-side handle of one tube slot: where the tube rests on the board, and the tube's moves
// as the game controller asks for them (lift, put back, pour, ball up and down, dim).
//
// It sits on every tube slot beside the Tube. The moves are the tube's own animations; this keeps
// the resting board position the layout gave the slot (the tube only knows where it is now), so the
// controller can decide the pour side and tests can see a tube is back at rest. Main thread only.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "framework/BaseBehaviour.h"

namespace Orlix {

class Tube;

class TubeMotion final : public engine::Cloneable<TubeMotion, BaseBehaviour> {
public:
    // Units a lifted tube rises (the tube's lift).
    static constexpr float kLiftHeight = 100.0f;

    TubeMotion() = default;
    TubeMotion(const TubeMotion& other) : Cloneable(other) {}

    // Places the resting tube at a board position (anchored, centre pivot); running moves of the
    // tube are completed first.
    void PlaceAt(engine::Vector2 boardPosition);
    engine::Vector2 RestPosition() const { return m_RestPosition; }

    void AnimChoosetube(std::function<void()> afterDoneAction);
    void ReturnTube(bool isImmediate, std::function<void()> onComplete);
    void LiquidOut(bool isLeft, Tube& fillTube, std::function<void()> endAnimAction);
    // waterBall is the ball copy (an object with an engine::Image).
    void AnimChooseTubeWaterBall(engine::GameObject* waterBall, std::function<void()> endAnimAction);
    void LiquidInWaterBall2(engine::GameObject* waterBall, int liquidInColorId,
                            std::function<void()> onComplete, bool isReturn);
    void ReturnBallImmediate(int colorId);
    // Normal look (true) or dimmed (false).
    void HighLightTube(bool isHighLight);
    bool IsHighLighted() const { return m_IsHighLighted; }
    // True while this tube lifts or returns: a lift asked for now would be ignored.
    bool IsLockWhenReturn() const;

private:
    Tube* SelfTube() const;

    engine::Vector2 m_RestPosition;
    bool m_IsHighLighted = true;
};

}  // namespace Orlix
