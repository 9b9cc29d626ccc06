#include "gameplay/TubeMotion.h"

#include <algorithm>
#include <utility>

#include "engine/tween/Tweens.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "framework/PrefabHelper.h"
#include "gameplay/Game.h"
#include "gameplay/GameController.h"
#include "gameplay/Tube.h"

namespace Orlix {

namespace {

// A position tween of a rectangle's anchored position, bound to its object.
engine::Tween MoveTo(engine::RectTransform* rect, engine::Vector2 to, float duration) {
    const engine::Vector2 from = rect->anchoredPosition();
    return engine::Tweens::To([rect](engine::Vector2 p) { rect->SetAnchoredPosition(p); }, from, to, duration)
        .SetTarget(rect->gameObject());
}

void NotifyArrived(Tube* tube) {
    if (auto* controller = Controllers::Get<GameController>()) {
        controller->RemoveTubeIn(tube);
    }
}

}  // namespace

Tube* TubeMotion::SelfTube() const {
    return gameObject() != nullptr ? gameObject()->GetComponent<Tube>() : nullptr;
}

engine::RectTransform* TubeMotion::Rect() const {
    return gameObject()->transform();
}

void TubeMotion::PlaceAt(engine::Vector2 boardPosition) {
    StopAll();
    m_RestPosition = boardPosition;
    Rect()->SetAnchoredPosition(boardPosition);
    Rect()->SetLocalRotation(0.0f);
}

engine::Vector2 TubeMotion::GetAnchorPos() const {
    return Rect()->anchoredPosition();
}

void TubeMotion::StopAll() {
    m_MoveTween.Kill(false);
    m_PourTween.Kill(false);
    m_FillTween.Kill(false);
    m_BallTween.Kill(false);
    m_IsLockTubeWhenReturn = false;
}

void TubeMotion::AnimChoosetube(std::function<void()> afterDoneAction) {
    Tube* tube = SelfTube();
    if (m_IsLockTubeWhenReturn || tube == nullptr) {
        return;
    }
    m_IsLockTubeWhenReturn = true;
    m_MoveTween.Kill(true);
    gameObject()->SetAsLastSibling();
    m_MoveTween =
        MoveTo(Rect(), m_RestPosition + engine::Vector2{0.0f, kLiftHeight}, tube->animData().timeTubeMoveUp)
            .OnComplete([this, action = std::move(afterDoneAction)] {
                m_IsLockTubeWhenReturn = false;
                if (action) {
                    action();
                }
            });
}

void TubeMotion::ReturnTube(bool isImmediate, std::function<void()> onComplete) {
    if (m_IsLockTubeWhenReturn) {
        return;
    }
    if (isImmediate) {
        m_MoveTween.Kill(false);
        Rect()->SetAnchoredPosition(m_RestPosition);
        if (onComplete) {
            onComplete();
        }
        return;
    }
    m_IsLockTubeWhenReturn = true;
    m_MoveTween.Kill(true);
    m_MoveTween =
        MoveTo(Rect(), m_RestPosition, kReturnTime).OnComplete([this, action = std::move(onComplete)] {
            m_IsLockTubeWhenReturn = false;
            if (action) {
                action();
            }
        });
}

void TubeMotion::LiquidOut(bool isLeft, Tube& fillTube, std::function<void()> endAnimAction) {
    Tube* source = SelfTube();
    TubeMotion* fillMotion = fillTube.gameObject()->GetComponent<TubeMotion>();
    if (source == nullptr || fillMotion == nullptr) {
        return;
    }
    m_MoveTween.Kill(true);
    m_PourTween.Kill(false);
    const AnimationData& anim = source->animData();
    const int count = source->CountLiquidOut(fillTube);
    const int color = source->TopLiquidColorId();
    const bool isMulti = Pool::Get<Orlix::Game>()->isMultiTube;
    const float pourTime = anim.timeLiquidOut * static_cast<float>(count);
    Rect()->SetLocalRotation(isLeft ? 30.0f : -30.0f);
    gameObject()->SetAsLastSibling();

    if (isMulti) {
        fillTube.AddLiquid(color, count);
    }
    fillTube.SetColorLiquidInComing(color);
    engine::ObjectHandle<Tube> fill(&fillTube);

    const engine::Vector2 above = fillMotion->RestPosition() + engine::Vector2{0.0f, kPourHeight};
    m_PourTween =
        MoveTo(Rect(), above, anim.timeTubeMoveToDesPos)
            .OnComplete([=, this, end = std::move(endAnimAction)] {
                if (Tube* target = fill.Get()) {
                    if (!isMulti) {
                        target->AddLiquid(color, count);
                    }
                    target->gameObject()->GetComponent<TubeMotion>()->StartFill(count, pourTime);
                    EventController::RaiseEvent(EventList::Sound::POUR_WATER, EventParam(source, pourTime));
                }
                m_PourTween = engine::Tweens::Delay(pourTime)
                                  .SetTarget(gameObject())
                                  .OnComplete([=, this, end = std::move(end)] {
                                      for (int i = 0; i < count; ++i) {
                                          source->RemoveTopLiquid();
                                      }
                                      Rect()->SetLocalRotation(0.0f);
                                      m_PourTween = MoveTo(Rect(), m_RestPosition, anim.timeTubeReturn)
                                                        .OnComplete([source, end = std::move(end)] {
                                                            source->ResetColorLiquidInComing();
                                                            source->UnlockBlind();
                                                            if (end) {
                                                                end();
                                                            }
                                                        });
                                  });
            });
}

void TubeMotion::StartFill(int count, float duration) {
    Tube* tube = SelfTube();
    if (tube == nullptr) {
        return;
    }
    (void)count;
    tube->listColorTmp = tube->ListColorId();
    if (m_FillTween.IsActive()) {
        // A newer pour takes the running fill over: the older pour counts as arrived now and the
        // fill goes on to the new end over at least the time the older one still needed.
        const float remaining = std::max(0.0f, m_FillTween.Duration() - m_FillTween.Elapsed());
        duration = std::max(remaining, duration);
        m_FillTween.Kill(false);
        NotifyArrived(tube);
    }
    m_FillTween = engine::Tweens::Delay(duration).SetTarget(gameObject()).OnComplete([this, tube] {
        tube->ResetColorLiquidInComing();
        const Orlix::Game& game = *Pool::Get<Orlix::Game>();
        if (game.isMultiTube && tube->IsCompleteAfterAnim(static_cast<int>(tube->listColorTmp.size()))) {
            tube->UnlockAllBlind();
        }
        NotifyArrived(tube);
    });
}

void TubeMotion::AnimChooseTubeWaterBall(engine::GameObject* waterBall, std::function<void()> endAnimAction) {
    Tube* tube = SelfTube();
    if (tube == nullptr) {
        return;
    }
    m_BallTween.Kill(true);
    if (waterBall == nullptr) {
        // No ball picture: the move still takes its time, so the controller's wait ends as usual.
        m_BallTween = engine::Tweens::Delay(tube->animData().timeTubeMoveUp)
                          .SetTarget(gameObject())
                          .OnComplete([action = std::move(endAnimAction)] {
                              if (action) {
                                  action();
                              }
                          });
        return;
    }
    engine::RectTransform* ball = waterBall->transform();
    const engine::Vector3 top =
        Rect()->position() + engine::Vector3{0.0f, TubeMotion::kLiftHeight + 250.0f, 0.0f};
    const engine::Vector3 from = Rect()->position();
    ball->SetPosition(from);
    m_BallTween = engine::Tweens::To([ball](engine::Vector3 p) { ball->SetPosition(p); }, from, top,
                                     tube->animData().timeTubeMoveUp)
                      .SetTarget(waterBall)
                      .OnComplete([action = std::move(endAnimAction)] {
                          if (action) {
                              action();
                          }
                      });
}

void TubeMotion::LiquidInWaterBall2(engine::GameObject* waterBall, int liquidInColorId,
                                    std::function<void()> onComplete, bool isReturn) {
    Tube* tube = SelfTube();
    if (tube == nullptr) {
        return;
    }
    if (!isReturn) {
        tube->AddLiquid(liquidInColorId, 1);
    }
    engine::ObjectHandle<engine::GameObject> ball(waterBall);
    if (waterBall != nullptr) {
        const engine::Vector3 from = waterBall->transform()->position();
        const engine::Vector3 to = Rect()->position();
        engine::RectTransform* rect = waterBall->transform();
        engine::Tweens::To([rect](engine::Vector3 p) { rect->SetPosition(p); }, from, to, kBallDropTime)
            .SetTarget(waterBall);
    }
    m_BallTween = engine::Tweens::Delay(kBallDropTime)
                      .SetTarget(gameObject())
                      .OnComplete([ball, action = std::move(onComplete)] {
                          EventController::RaiseEvent(EventList::GamePlay::RESET_WATER, EventParam());
                          if (engine::GameObject* b = ball.Get()) {
                              PrefabHelper::Destroy(b);
                          }
                          if (action) {
                              action();
                          }
                      });
}

void TubeMotion::HighLightTube(bool isHighLight) {
    m_IsHighLighted = isHighLight;
}

}  // namespace Orlix
