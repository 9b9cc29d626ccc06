// The pour out of TubeAnimator: planning a pour (layers, pivots, destination, timings, tilt), then
// playing the plan as one timeline: tilt and fly, the flow, the return.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>

#include "config/Game.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "gameplay/Tube.h"
#include "gameplay/tube/TubeAnimator.h"
#include "gameplay/tube/TubeModel.h"
#include "gameplay/tube/TubeParts.h"
#include "gameplay/tube/TubeSetup.h"
#include "gameplay/tube/TubeView.h"
#include "platform/Log.h"

namespace Orlix {

namespace {

using engine::Vector2;
using engine::Vector3;
using TubeParts::ShowLayer;

std::string Point(Vector3 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return out.str();
}

Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

}  // namespace

// Unsigned angle in degrees between the line from a layer's top edge to the lip and the horizontal
// on the pouring side. Turning an upright tube by it brings that line level, which is when the
// layer reaches the lip. A lip 100 to the right and 100 above gives 45 for a right pour; a lip
// straight above gives 90.
float TubeAnimator::TiltAngle(Vector2 from, Vector2 lip, bool isLeft) {
    const Vector2 dir = lip - from;
    const float length = dir.Magnitude();
    if (length <= 0.0f) {
        return 0.0f;
    }
    const float h = isLeft ? -1.0f : 1.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN, hence the clamp.
    const float cosine = std::clamp(dir.x * h / length, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

// Count and colour come from this animator's own model, while `source` is just stored. `count` is
// taken as given, normally from CountOut. The tilt angles keep their defaults until AimPour
// measures them.
TubePourPlan TubeAnimator::PlanPour(Tube& source, bool isLeft, Tube& target, int count) const {
    const Orlix::Game& game = m_Setup.GameData();
    const AnimationData& anim = m_Setup.animData;
    TubePourPlan plan;
    plan.source = &source;
    plan.target = &target;
    plan.isLeft = isLeft;
    plan.split = game.isSplitItRight;
    plan.multi = game.isMultiTube;
    plan.n = count;
    plan.c = m_Model.Count();
    plan.color = m_Model.TopColor();
    plan.t1 = anim.timeTubeMoveToDesPos;
    plan.pour = anim.timeLiquidOut * static_cast<float>(plan.n);
    // For an empty tube the index is -1 and Layer answers nullptr, so later steps test `top`
    // before using it.
    plan.top = m_View.Layer(plan.c - 1);
    plan.pivot = plan.split ? TubeView::DEFAULT_PIVOT : (isLeft ? m_View.PivotLeft() : m_View.PivotRight());
    // An anchored position has meaning only together with its pivot, so `back` is picked by the
    // same test as `pivot`. Change both or neither.
    plan.back = plan.split ? m_StartPosOrigin : (isLeft ? m_StartPivotPosLeft : m_StartPivotPosRight);
    // The pivot hangs TubeDistance above the target's centre. In a normal pour the pivot is the
    // lip corner, so the lip itself ends up there.
    plan.destination = target.GetAnchorPos(TubeView::DEFAULT_PIVOT) + Vector2{0.0f, m_View.TubeDistance()};
    if (plan.split) {
        // Here the pivot is the centre, so the tube moves half its height sideways to leave its
        // mouth over the target once it lies flat. With a height of 400, a left tilt shifts it
        // +200 and a right tilt -200.
        const float half = m_View.TubeHeight() / 2.0f;
        plan.destination += Vector2{isLeft ? half : -half, 0.0f};
    }
    plan.lip = isLeft ? m_View.TubeTopLeft() : m_View.TubeTopRight();
    return plan;
}

// Measures world positions as they are at the call, so it has to run before the tilt begins. With
// c = 4 and n = 2, angle1 is taken from layer 3 and angle2 from layer 1. A missing picture leaves
// the default of 90.
void TubeAnimator::AimPour(TubePourPlan& plan) const {
    if (plan.lip != nullptr && plan.top != nullptr) {
        const Vector2 lipPos = plan.lip->position().xy();
        plan.angle1 = TiltAngle(plan.top->transform()->position().xy(), lipPos, plan.isLeft);
        // The highest layer that stays.
        engine::RawImage* stay = plan.n < plan.c ? m_View.Layer(plan.c - 1 - plan.n) : nullptr;
        if (stay != nullptr) {
            plan.angle2 = TiltAngle(stay->transform()->position().xy(), lipPos, plan.isLeft);
        }
    }
    // With no layer left to hold back, the tube tips until it is level.
    if (plan.n >= plan.c) {
        plan.angle2 = 90.0f;
    }
}

// Takes the plan by value because AimPour writes the angles into this copy. The timeline's
// callbacks then hold what they need themselves, as this call returns long before they run.
void TubeAnimator::PlayPour(TubePourPlan plan, std::function<void()> endAnimAction) {
    engine::RectTransform* rect = m_View.TubeRect();
    m_View.SetWaterEffect();
    // Clears the texture of each layer, so it must come before the pouring texture is put on the
    // top one.
    m_View.SetAllWaterIdle(false);
    m_View.SetWaterEffectTexture(plan.top, m_View.waterOut);
    if (rect == nullptr) {
        // A tube without drawing parts keeps the model timeline only.
        platform::LogWarning("LiquidOut on a tube without drawing parts");
    }
    // TiltTimeline reads the current anchored position as the start of the flight, and the plan's
    // destination is meant for this pivot, so the pivot changes first.
    TubeView::SetPivot(rect, plan.pivot);
    AimPour(plan);
    if (plan.top != nullptr) {
        // Mirrors the picture for a left pour; ResetAllScale in EndPour undoes it.
        plan.top->transform()->SetLocalScale(plan.isLeft ? Vector3{-1.0f, 1.0f, 1.0f} : Vector3::one());
    }
    // The top layer stands for the whole poured run.
    for (int i = plan.c - plan.n; i <= plan.c - 2; ++i) {
        // With c = 4 and n = 3 this hides layers 1 and 2 and leaves layer 3 to be seen. With n = 1
        // the loop does not run.
        ShowLayer(m_View.Layer(i), false);
    }

    engine::Sequence seq = TiltTimeline(plan);
    // Holds the count from before the pour, because the model's own count drops when the flow ends
    // while the tube is still turning back.
    seq.OnUpdate([this, c = plan.c] { m_View.UpdateLiquid(c); });
    m_View.EnableBlindLabels(false);
    // The layers are booked before the flight, so another pour planned meanwhile finds less room
    // in CountOut.
    if (plan.multi) {
        plan.target->AddLiquid(plan.color, plan.n);
    }
    AddFlow(plan, seq);
    seq.OnComplete([this, endAnimAction] { EndPour(endAnimAction); });
    // Binds the timeline to the tube's object, since its callbacks use `this`.
    seq.SetTarget(m_Owner.gameObject());
    m_LiquidOutTween = seq;
    m_View.SetActiveBubble(false);
    plan.target->SetColorLiquidInComing(plan.color);
}

// Builds three stretches: flight from 0 to t1, flow for `pour` seconds, then the return. With t1 =
// 0.3 and pour = 0.4 the return starts at 0.7. Without a rectangle the sequence comes back empty,
// and AddFlow still adds the callbacks that change the model.
engine::Sequence TubeAnimator::TiltTimeline(const TubePourPlan& plan) {
    engine::Sequence seq = engine::Tweens::NewSequence();
    engine::RectTransform* rect = m_View.TubeRect();
    if (rect == nullptr) {
        return seq;
    }
    const AnimationData& anim = m_Setup.animData;
    auto rotate = [rect](float from, float to, float duration, engine::Ease ease) {
        return engine::Tweens::To([rect](float z) { rect->SetLocalRotation(z); }, from, to, duration)
            .SetEase(ease)
            .SetTarget(rect->gameObject());
    };
    auto move = [rect](Vector2 from, Vector2 to, float duration, engine::Ease ease) {
        return engine::Tweens::To([rect](Vector2 p) { rect->SetAnchoredPosition(p); }, from, to, duration)
            .SetEase(ease)
            .SetTarget(rect->gameObject());
    };
    // The planned angles have no sign; a left tilt is a positive rotation and a right tilt a
    // negative one.
    const float sign = plan.isLeft ? 1.0f : -1.0f;
    const float a1 = sign * plan.angle1;
    const float a2 = sign * plan.angle2;
    const float t1 = plan.t1;
    seq.Insert(0.0f, rotate(rect->localRotation(), a1, t1, engine::Ease::Linear));
    seq.Insert(0.0f, move(rect->anchoredPosition(), plan.destination, t1, engine::Ease::Linear));
    // The tilt grows through the flow from the level of the top layer to that of the layer that
    // stays, so the liquid keeps meeting the lip.
    seq.Insert(t1, rotate(a1, a2, plan.pour, plan.split ? anim.rotatePourEase : engine::Ease::Linear));
    const float backAt = t1 + plan.pour;
    // A normal pour turns upright and flies home at once, still about the lip corner, which is why
    // it ends at `back`. EndPour restores the centre pivot.
    if (!plan.split) {
        seq.Insert(backAt, rotate(a2, 0.0f, anim.timeTubeReturn, engine::Ease::Linear));
        seq.Insert(backAt, move(plan.destination, plan.back, anim.timeTubeReturn, engine::Ease::Default));
        return seq;
    }
    // A split pour turns upright first and flies home only after that.
    seq.Insert(backAt, rotate(a2, 0.0f, anim.timeRotateBack, anim.rotateBackEase));
    AddSplitReturn(seq, backAt + anim.timeRotateBack);
    return seq;
}

// Expects a rectangle, which TiltTimeline has checked before calling.
void TubeAnimator::AddSplitReturn(engine::Sequence& seq, float moveAt) {
    engine::RectTransform* rect = m_View.TubeRect();
    const bool upper = m_Setup.GameData().isTubeGoBackUpperPos;
    // The flight back works on world positions: the pivot is the centre again by then.
    auto from = std::make_shared<Vector3>();
    // The start of the flight is known only when it begins, so this callback stores it for the
    // tween at the same time. It is inserted first because the tween reads `from` from its first
    // step.
    seq.InsertCallback(moveAt, [this, rect, from, upper] {
        *from = rect->position();
        if (upper) {
            // The control point lies midway in x at the height of m_ChoosePos: from 100 to 300
            // gives 200. This copy serves the log; the tween works out its own.
            const Vector3 c2{(from->x + m_StartPos.x) / 2.0f, m_ChoosePos.y, m_ChoosePos.z};
            const Vector3 path[3] = {m_StartPos, *from, c2};
            for (int i = 0; i < 3; ++i) {
                platform::Log("path " + std::to_string(i) + ":" + Point(path[i]));
            }
        }
    });
    seq.Insert(moveAt, engine::Tweens::To(
                           [this, rect, from, upper](float t) {
                               // Read again at each step, so the flight ends at the m_StartPos of
                               // that moment.
                               const Vector3 end = m_StartPos;
                               if (upper) {
                                   const Vector3 c2{(from->x + end.x) / 2.0f, m_ChoosePos.y, m_ChoosePos.z};
                                   // Passing `from` twice makes the tube leave slowly. Halfway it
                                   // is at 0.5 from + 0.375 c2 + 0.125 end.
                                   rect->SetPosition(Bezier(*from, *from, c2, end, t));
                               } else {
                                   rect->SetPosition(Vector3::LerpUnclamped(*from, end, t));
                               }
                           },
                           0.0f, 1.0f, m_Setup.animData.timeTubeReturn)
                           .SetEase(m_Setup.animData.moveBackEase)
                           .SetTarget(m_Owner.gameObject()));
}

void TubeAnimator::AddFlow(const TubePourPlan& plan, engine::Sequence& seq) {
    // The flow starts: the stream shows and the target begins to fill.
    seq.InsertCallback(plan.t1, [this, plan, target = engine::ObjectHandle<Tube>(plan.target)] {
        StartFlow(plan);
        if (Tube* fill = target.Get()) {
            if (plan.multi) {
                fill->LiquidInMulti(plan.color, m_Setup.animData.timeLiquidOut, plan.n);
            } else {
                fill->LiquidIn(plan.color, m_Setup.animData.timeLiquidOut, plan.n);
            }
        }
        EventController::RaiseEvent(EventList::Sound::POUR_WATER,
                                    EventParam(std::any(plan.source), std::any(plan.pour)));
    });
    // The flow ends: the source loses the poured layers.
    seq.InsertCallback(plan.t1 + plan.pour, [this, n = plan.n, split = plan.split] {
        // The picture is hidden before its layer is removed, because its index comes from the
        // current count. With 4 layers and n = 2 this hides 3, then 2.
        for (int i = 0; i < n; ++i) {
            ShowLayer(m_View.Layer(m_Model.Count() - 1), false);
            m_Model.RemoveTop();
        }
        m_View.ShowWaterStream(false);
        if (split) {
            TubeView::SetPivot(m_View.TubeRect(), TubeView::DEFAULT_PIVOT);
        }
    });
}

// Runs at t1, when the tube has reached its tilt, so the lip's world position is now where the
// liquid leaves. The top picture moves there to pour from the corner.
void TubeAnimator::StartFlow(const TubePourPlan& plan) {
    if (plan.lip == nullptr) {
        return;
    }
    m_TubeTopPos = plan.lip->position();
    if (plan.top != nullptr) {
        plan.top->transform()->SetPosition(m_TubeTopPos);
    }
    if (!plan.split && m_View.waterStream != nullptr) {
        engine::RectTransform* stream = m_View.waterStream->transform();
        // Spans the drop from the lip to the target's centre, then half a tube down, less the
        // bottom offset: 100 + 400 / 2 - 20 = 280. It uses the source's sizes, so it fits a target
        // of the same size.
        TubeView::SetSizeDeltaY(stream,
                                m_View.TubeDistance() + m_View.TubeHeight() / 2.0f - m_View.BottomPos());
        m_View.waterStream->SetColor(m_View.LayerColor(plan.color));
        stream->SetPosition({m_TubeTopPos.x, m_TubeTopPos.y, 0.0f});
        m_View.ShowWaterStream(true);
    }
}

// Runs after the flow end has taken the layers from the model. ResetColorInComing and Reveal both
// depend on that, as they look at what is left on top. The caller's action comes last and so finds
// the tube settled.
void TubeAnimator::EndPour(std::function<void()> endAnimAction) {
    m_View.EnableBlindLabels(true);
    TubeView::SetPivot(m_View.TubeRect(), TubeView::DEFAULT_PIVOT);
    m_HasRestPos = false;
    m_View.SetAllWaterIdle(true);
    m_View.SetWaterEffect();
    m_View.ResetAllScale();
    m_View.SetActiveBubble(true);
    m_Model.ResetColorInComing();
    m_View.FadeOutCovers(m_Model.Reveal(m_Setup.GameData()));
    if (endAnimAction) {
        endAnimAction();
    }
}

}  // namespace Orlix
