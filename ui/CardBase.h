// A card that rises from below its home and turns over to show what it holds: face down on the way
// up, squeezed to nothing, then widened again face up.
//
// onFaceUp runs at the moment of turning; the action given to OpenCard runs when the card lies open.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Sequence.h"
#include "framework/BaseBehaviour.h"

namespace Orlix {

class CardBase final : public engine::Cloneable<CardBase, BaseBehaviour> {
public:
    CardBase() = default;
    CardBase(const CardBase& other) = default;

    engine::ObjectHandle<engine::GameObject> faceDown;
    engine::ObjectHandle<engine::GameObject> faceUp;
    float moveDuration1 = 0.3f;
    float delayOpenCard = 0.3f;
    float openCardDuration = 0.3f;
    std::function<void()> onComplete;
    std::function<void()> onFaceUp;

    // Face down, 1000 units below home at scale 1, up to home height in moveDuration1, then FlipCard.
    void OpenCard(std::function<void()> complete);
    // After delayOpenCard: width to 0 in half of openCardDuration, face up, width back to 1.
    void FlipCard();
    void SetFaceUp(bool isUp);
    bool IsFaceUp() const { return m_IsFaceUp; }

    void OnDestroy() override { m_Tween.Kill(); }

private:
    engine::Vector2 Home();

    std::function<void()> m_Complete;
    engine::Sequence m_Tween;
    engine::Vector2 m_Home{};
    bool m_HasHome = false;
    bool m_IsFaceUp = false;
};

}  // namespace Orlix
