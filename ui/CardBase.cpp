/*
 * Plays the card's opening as two sequences in a row: OpenCard resets the card and lifts it, and
 * the last callback of that sequence calls FlipCard, which turns it and reports the end. Both
 * share m_Tween, so starting either one stops whatever was running.
 */
#include "ui/CardBase.h"

#include <utility>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/TweenTargets.h"

namespace Orlix {

engine::Vector2 CardBase::Home() {
    // Home is read once, before the first move. Read again on a later opening, it could be a point
    // halfway up, and the card would settle too low.
    if (!m_HasHome) {
        m_Home = gameObject()->transform()->anchoredPosition();
        m_HasHome = true;
    }
    return m_Home;
}

void CardBase::OpenCard(std::function<void()> complete) {
    m_Complete = std::move(complete);
    const engine::Vector2 home = Home();
    gameObject()->SetActive(true);
    SetFaceUp(false);
    const engine::Vector2 below{home.x, home.y - 1000.0f};
    gameObject()->transform()->SetAnchoredPosition(below);
    TweenTargets::SetScale(gameObject(), 1.0f);
    m_Tween.Kill();
    engine::ObjectHandle<CardBase> self(this);
    m_Tween = engine::Tweens::NewSequence();
    m_Tween.Append(TweenTargets::MoveTo(gameObject(), below, home, moveDuration1));
    m_Tween.AppendCallback([self] {
        if (CardBase* card = self.Get()) {
            card->FlipCard();
        }
    });
    m_Tween.SetTarget(gameObject());
}

void CardBase::FlipCard() {
    const float half = openCardDuration / 2.0f;
    engine::ObjectHandle<CardBase> self(this);
    m_Tween.Kill();
    m_Tween = engine::Tweens::NewSequence();
    m_Tween.AppendInterval(delayOpenCard);
    m_Tween.Append(TweenTargets::ScaleXTo(gameObject(), 1.0f, 0.0f, half));
    // The faces swap at width 0, where the change cannot be seen.
    m_Tween.AppendCallback([self] {
        if (CardBase* card = self.Get()) {
            card->SetFaceUp(true);
            if (card->onFaceUp) {
                card->onFaceUp();
            }
        }
    });
    m_Tween.Append(TweenTargets::ScaleXTo(gameObject(), 0.0f, 1.0f, half));
    m_Tween.AppendCallback([self] {
        CardBase* card = self.Get();
        if (card != nullptr && card->m_Complete) {
            // Runs a copy, because the action may call OpenCard, which replaces m_Complete while
            // it is still executing.
            auto complete = card->m_Complete;
            complete();
        }
    });
    m_Tween.SetTarget(gameObject());
}

void CardBase::SetFaceUp(bool isUp) {
    m_IsFaceUp = isUp;
    if (engine::GameObject* down = faceDown.Get()) {
        down->SetActive(!isUp);
    }
    if (engine::GameObject* up = faceUp.Get()) {
        up->SetActive(isUp);
    }
}

}  // namespace Orlix
