/*
 * Lifts one tube and sets it down again, raises its top layer out as a water ball, and runs the
 * splash loop used while liquid arrives. A lift records the resting placement that a later return
 * restores, so a return before the first lift has nothing to move. Lift and return share one tween
 * and one lock: while either runs, further calls to both are dropped together with their
 * callbacks. The ball's rise changes images but leaves the model's colour list alone, which is why
 * putting the ball back only has to show the layer again.
 */
#include "gameplay/tube/TubeAnimator.h"

#include "config/Game.h"
#include "effects/ConfettiDirection.h"
#include "effects/DynamicWater2D.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/Pool.h"
#include "gameplay/ColorSymbols.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/tube/TubeModel.h"
#include "gameplay/tube/TubeParts.h"
#include "gameplay/tube/TubeSetup.h"
#include "gameplay/tube/TubeView.h"

namespace Orlix {

using engine::Vector3;
using TubeParts::AnchoredY;
using TubeParts::ShowLayer;

TubeAnimator::TubeAnimator(engine::Behaviour& owner, TubeModel& model, TubeView& view, const TubeSetup& setup,
                           Hooks hooks)
    : m_Owner(owner), m_Model(model), m_View(view), m_Setup(setup), m_Hooks(std::move(hooks)) {}

void TubeAnimator::AnimChoosetube(std::function<void()> afterDoneAction) {
    if (m_IsLockTubeWhenReturn) {
        return;
    }
    m_IsLockTubeWhenReturn = true;
    engine::RectTransform* rect = m_View.TubeRect();
    if (rect == nullptr) {
        m_IsLockTubeWhenReturn = false;
        if (afterDoneAction) {
            afterDoneAction();
        }
        return;
    }
    // The anchored position is read under the left, right and default pivots before the tube
    // moves, because all three describe the unlifted placement. The default pivot has to be back
    // before the tween is built, since the lift runs from and to coordinates taken with that
    // pivot.
    TubeView::SetPivot(rect, m_View.PivotLeft());
    m_StartPivotPosLeft = rect->anchoredPosition();
    TubeView::SetPivot(rect, m_View.PivotRight());
    m_StartPivotPosRight = rect->anchoredPosition();
    TubeView::SetPivot(rect, TubeView::DEFAULT_PIVOT);
    m_StartPosOrigin = rect->anchoredPosition();
    m_HasRestPos = true;
    m_TweenTubeRect.Kill(true);
    m_StartPos = rect->position();
    m_TweenTubeRect = AnchoredY(rect, rect->anchoredPosition().y, m_StartPosOrigin.y + kLiftHeight,
                                m_Setup.animData.timeTubeMoveUp)
                          .OnComplete([this, rect, afterDoneAction] {
                              // The lock opens before the callback, so the callback may itself
                              // start a return or another lift.
                              m_IsLockTubeWhenReturn = false;
                              if (afterDoneAction) {
                                  afterDoneAction();
                              }
                              m_ChoosePos = rect->position();
                          });
    rect->SetAsLastSibling();
}

// m_HasRestPos stays set after a return, so from the first lift on every accepted call goes back
// to the origin of the latest lift, even if the tube already stands there.
void TubeAnimator::ReturnTube(bool isImmediate, std::function<void()> onComplete) {
    if (m_IsLockTubeWhenReturn) {
        return;
    }
    engine::RectTransform* rect = m_View.TubeRect();
    if (rect == nullptr || !m_HasRestPos) {
        // Never lifted: it already rests where it belongs.
        if (onComplete) {
            onComplete();
        }
        return;
    }
    m_IsLockTubeWhenReturn = true;
    if (isImmediate) {
        // Dropped without completing, so no old completion callback runs in the middle of the
        // direct placement below.
        m_TweenTubeRect.Kill(false);
        rect->SetAnchoredPosition(m_StartPosOrigin);
        m_IsLockTubeWhenReturn = false;
        if (onComplete) {
            onComplete();
        }
        return;
    }
    m_TweenTubeRect.Kill(true);
    m_TweenTubeRect = AnchoredY(rect, rect->anchoredPosition().y, m_StartPosOrigin.y, kReturnTime)
                          .OnComplete([this, onComplete] {
                              m_IsLockTubeWhenReturn = false;
                              if (onComplete) {
                                  onComplete();
                              }
                          });
}

void TubeAnimator::FinishLift() {
    m_TweenTubeRect.Kill(true);
}

// Completions run inside this call: a killed fill still rebuilds its tube and reports its arrival,
// and the callbacks given by callers fire before it returns.
void TubeAnimator::ClearAllAnim() {
    m_LiquidOutTween.Kill(true);
    m_LiquidInTween.Kill(true);
    m_TweenTubeRect.Kill(true);
    m_LiquidInTweenWaterBall.Kill(true);
}

// Layer images are indexed from the bottom: with three layers the ball takes the colour and place
// of layer 2, which is hidden, and layer 1 gets the outflow texture. The rise is held in
// m_LiquidOutTween, so IsPouring() also answers true while a ball goes up.
void TubeAnimator::AnimChooseTubeWaterBall(engine::Image* waterBall, std::function<void()> endAnimAction) {
    m_View.SetAllWaterIdle(false);
    const int c = m_Model.Count();
    engine::RawImage* top = c > 0 ? m_View.Layer(c - 1) : nullptr;
    if (waterBall != nullptr) {
        waterBall->SetColor(c > 0 ? m_View.LayerColor(m_Model.TopColor()) : engine::Color::white());
        ColorSymbols::Apply(waterBall->gameObject(), c > 0 ? m_Model.TopColor() : -1,
                            waterBall->transform()->sizeDelta().y * 0.55f,
                            waterBall->transform()->sizeDelta().y * 0.5f);
        engine::RectTransform* ball = waterBall->transform();
        ball->SetLocalScale(Vector3::one());
        if (top != nullptr) {
            ball->SetPosition(top->transform()->position());
        }
        waterBall->gameObject()->SetActive(true);
    }
    ShowLayer(top, false);
    m_LiquidOutTween.Kill(true);
    engine::Sequence seq = engine::Tweens::NewSequence();
    if (waterBall != nullptr && m_View.topTubePos != nullptr) {
        engine::RectTransform* ball = waterBall->transform();
        const Vector3 from = ball->position();
        const Vector3 to = m_View.topTubePos->position();
        seq.Append(engine::Tweens::To([ball](Vector3 p) { ball->SetPosition(p); }, from, to,
                                      m_Setup.animData.timeTubeMoveUp)
                       .SetTarget(waterBall->gameObject()));
    } else {
        // With no ball or no mouth position the sequence still lasts as long as the rise, so
        // endAnimAction arrives at the same moment either way.
        seq.AppendInterval(m_Setup.animData.timeTubeMoveUp);
    }
    seq.OnComplete([this, top, endAnimAction] {
        m_View.ShowWaterStream(false);
        ShowLayer(top, false);
        if (endAnimAction) {
            endAnimAction();
        }
    });
    seq.SetTarget(m_Owner.gameObject());
    m_LiquidOutTween = seq;
    if (c > 1) {
        if (engine::RawImage* below = m_View.Layer(c - 2)) {
            m_View.SetWaterEffectTexture(below, m_View.waterOut);
        }
    }
}

void TubeAnimator::ReturnBallImmediate(int colorId) {
    // The rise must not complete here: its completion hides the top layer and runs endAnimAction,
    // as if the ball had reached the mouth.
    m_LiquidOutTween.Kill(false);
    const int c = m_Model.Count();
    if (engine::RawImage* top = c > 0 ? m_View.Layer(c - 1) : nullptr) {
        top->SetColor(m_View.LayerColor(colorId));
        ShowLayer(top, true);
    }
    m_View.SetWaterEffect();
}

void TubeAnimator::Confetti() {
    GamePlayGroup* group = Pool::Get<GamePlayGroup>();
    engine::ParticleEmitter* burst = group != nullptr ? group->confettiDirection.Get() : nullptr;
    ConfettiDirection* confetti =
        burst != nullptr ? burst->gameObject()->GetComponentInParent<ConfettiDirection>() : nullptr;
    if (confetti != nullptr && m_View.tubeBot != nullptr) {
        confetti->StartEffect(m_View.tubeBot->position());
    }
}

void TubeAnimator::StartSplash() {
    // Stopping first keeps at most one splash loop per tube, also when a merged fill starts on top
    // of a running one.
    StopSplash();
    if (m_Setup.DynamicWaterIn() == nullptr || m_Owner.gameObject() == nullptr ||
        !m_Owner.isActiveAndEnabled()) {
        return;
    }
    m_SplashLiquidCorou = m_Owner.StartRoutine(SplashRoutine(m_Setup.dynamicWaterInHandle));
}

void TubeAnimator::StopSplash() {
    if (m_SplashLiquidCorou) {
        m_Owner.StopRoutine(m_SplashLiquidCorou);
        m_SplashLiquidCorou = {};
    }
}

engine::Routine TubeAnimator::SplashRoutine(engine::ObjectHandle<DynamicWater2D> water) {
    while (true) {
        DynamicWater2D* surface = water.Get();
        if (surface == nullptr) {
            co_return;
        }
        surface->Splash(1.0f);
        surface->Splash(-1.0f);
        co_await engine::WaitSeconds{kSplashPeriod};
        if (DynamicWater2D* again = water.Get()) {
            again->ResetMesh();
        }
    }
}

}  // namespace Orlix
