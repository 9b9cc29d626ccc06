/*
 * Passes the moves of a tube slot on to the Tube on the same object, which it looks up at each
 * call instead of keeping a pointer. Its own state is the rest position and the highlight flag,
 * and both are stored even when there is no Tube. In that case a move does nothing and its
 * callback is not called.
 */
#include "gameplay/TubeMotion.h"

#include <utility>

#include "engine/ui/Image.h"
#include "gameplay/Tube.h"

namespace Orlix {

namespace {

// A missing ball and a ball without a picture both reach the tube as null.
engine::Image* BallImage(engine::GameObject* ball) {
    return ball != nullptr ? ball->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

Tube* TubeMotion::SelfTube() const {
    return gameObject() != nullptr ? gameObject()->GetComponent<Tube>() : nullptr;
}

// The animations are cleared first, because a tween still running would write its own position
// over the new one. The pivot is set before the anchored position, which is measured at the pivot:
// the same coordinates under an edge pivot would put the tube elsewhere.
void TubeMotion::PlaceAt(engine::Vector2 boardPosition) {
    m_RestPosition = boardPosition;
    if (Tube* tube = SelfTube()) {
        tube->ClearAllAnim();
    }
    engine::RectTransform* rect = gameObject()->transform();
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(boardPosition);
    rect->SetLocalRotation(0.0f);
}

void TubeMotion::AnimChoosetube(std::function<void()> afterDoneAction) {
    if (Tube* tube = SelfTube()) {
        tube->AnimChoosetube(std::move(afterDoneAction));
    }
}

void TubeMotion::ReturnTube(bool isImmediate, std::function<void()> onComplete) {
    if (Tube* tube = SelfTube()) {
        tube->ReturnTube(isImmediate, std::move(onComplete));
    }
}

void TubeMotion::LiquidOut(bool isLeft, Tube& fillTube, std::function<void()> endAnimAction) {
    if (Tube* tube = SelfTube()) {
        tube->LiquidOut(isLeft, &fillTube, std::move(endAnimAction));
    }
}

void TubeMotion::AnimChooseTubeWaterBall(engine::GameObject* waterBall, std::function<void()> endAnimAction) {
    if (Tube* tube = SelfTube()) {
        tube->AnimChooseTubeWaterBall(BallImage(waterBall), std::move(endAnimAction));
    }
}

void TubeMotion::LiquidInWaterBall2(engine::GameObject* waterBall, int liquidInColorId,
                                    std::function<void()> onComplete, bool isReturn) {
    if (Tube* tube = SelfTube()) {
        tube->LiquidInWaterBall2(BallImage(waterBall), liquidInColorId, std::move(onComplete), isReturn);
    }
}

void TubeMotion::ReturnBallImmediate(int colorId) {
    if (Tube* tube = SelfTube()) {
        tube->ReturnBallImmediate(colorId);
    }
}

void TubeMotion::HighLightTube(bool isHighLight) {
    m_IsHighLighted = isHighLight;
    if (Tube* tube = SelfTube()) {
        tube->HighLightTube(isHighLight);
    }
}

bool TubeMotion::IsLockWhenReturn() const {
    const Tube* tube = SelfTube();
    return tube != nullptr && tube->IsLockTubeWhenReturn();
}

}  // namespace Orlix
