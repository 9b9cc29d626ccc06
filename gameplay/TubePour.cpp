/*
 * Moves the source tube: lift, return, pour and the rise of a water ball. The lift records where
 * the tube rests, and the return and the pour both rely on that record. A pour is planned in full
 * first, then turned into one timeline of flight, tilt and flight back, with callbacks that start
 * the fill of the target and take the layers from the source. Lift and return share
 * m_TweenTubeRect and a lock flag; pour and ball share m_LiquidOutTween, so a new ball move first
 * completes a running pour.
 */
#include "gameplay/TubePour.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "config/Game.h"
#include "effects/ConfettiDirection.h"
#include "effects/DynamicWater2D.h"
#include "effects/GenerateWave.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "framework/PrefabHelper.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/ITubeHost.h"
#include "gameplay/Tube.h"
#include "gameplay/TubeMotionHelpers.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"

namespace Orlix {

namespace {

using engine::Vector2;
using engine::Vector3;

using TubeMotionHelpers::AnchoredY;
using TubeMotionHelpers::SetAnchoredY;
using TubeMotionHelpers::ShowLayer;

std::string Point(Vector3 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return out.str();
}

// Cubic curve from p0 at t = 0 to p3 at t = 1. Halfway the weights are 1/8, 3/8, 3/8, 1/8, so a
// caller that passes the same point as p0 and p1 still has half the weight at the start.
Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

}  // namespace
// Degrees between the horizontal on the pouring side and the line from a layer to the lip. For a
// left pour with the lip 30 to the left and 40 above, the length is 50, the cosine 0.6 and the
// angle about 53. For a deeper layer, 72 below the lip, it grows to about 67, so the tube has to
// tilt further as it empties. A layer exactly at the lip gives 0.
float TubePour::TiltAngle(Vector2 from, Vector2 lip, bool isLeft) {
    const Vector2 dir = lip - from;
    const float length = dir.Magnitude();
    if (length <= 0.0f) {
        return 0.0f;
    }
    const float h = isLeft ? -1.0f : 1.0f;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const float cosine = std::clamp(dir.x * h / length, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

void TubePour::AnimChoosetube(Tube& tube, std::function<void()> afterDoneAction) {
    // A lift asked for during another lift or a return is dropped, and afterDoneAction is not
    // called for it.
    if (tube.m_IsLockTubeWhenReturn) {
        return;
    }
    tube.m_IsLockTubeWhenReturn = true;
    engine::RectTransform* rect = tube.m_TubeRect;
    if (rect == nullptr) {
        tube.m_IsLockTubeWhenReturn = false;
        if (afterDoneAction) {
            afterDoneAction();
        }
        return;
    }
    // An anchored position is measured at the pivot, so the one resting place is read under three
    // pivots. A pour that turns about an edge flies back to the value read for that edge; the
    // centre value serves ReturnTube and the split pour. All three must be read before the lift
    // moves the tube.
    Tube::SetPivot(rect, tube.m_PivotLeft);
    tube.m_StartPivotPosLeft = rect->anchoredPosition();
    Tube::SetPivot(rect, tube.m_PivotRight);
    tube.m_StartPivotPosRight = rect->anchoredPosition();
    Tube::SetPivot(rect, Tube::DEFAULT_PIVOT);
    tube.m_StartPosOrigin = rect->anchoredPosition();
    tube.m_HasRestPos = true;
    tube.m_TweenTubeRect.Kill(true);
    // The same rest in world coordinates, for the flight back of a split pour.
    tube.m_StartPos = rect->position();
    Tube* self = &tube;
    tube.m_TweenTubeRect = AnchoredY(rect, rect->anchoredPosition().y, tube.m_StartPosOrigin.y + kLiftHeight,
                                     tube.m_AnimData.timeTubeMoveUp)
                               .OnComplete([self, rect, afterDoneAction] {
                                   // Unlocked before the callback, so that the callback can itself
                                   // ask for a return.
                                   self->m_IsLockTubeWhenReturn = false;
                                   if (afterDoneAction) {
                                       afterDoneAction();
                                   }
                                   // The height of this lifted place shapes the upper flight back
                                   // in TiltTimeline.
                                   self->m_ChoosePos = rect->position();
                               });
    // Siblings are drawn in order, so the last one passes in front of the other tubes.
    rect->SetAsLastSibling();
}

// Undoes the lift. A call while the tube is locked is dropped together with its onComplete.
// Without a recorded rest, which is also the state after a finished pour, there is nothing to move
// and onComplete runs at once.
void TubePour::ReturnTube(Tube& tube, bool isImmediate, std::function<void()> onComplete) {
    if (tube.m_IsLockTubeWhenReturn) {
        return;
    }
    engine::RectTransform* rect = tube.m_TubeRect;
    if (rect == nullptr || !tube.m_HasRestPos) {
        // Never lifted: it already rests where it belongs.
        if (onComplete) {
            onComplete();
        }
        return;
    }
    tube.m_IsLockTubeWhenReturn = true;
    if (isImmediate) {
        // Dropped where it stands, without its completion, since the next line sets the final
        // position anyway.
        tube.m_TweenTubeRect.Kill(false);
        rect->SetAnchoredPosition(tube.m_StartPosOrigin);
        tube.m_IsLockTubeWhenReturn = false;
        if (onComplete) {
            onComplete();
        }
        return;
    }
    tube.m_TweenTubeRect.Kill(true);
    Tube* self = &tube;
    tube.m_TweenTubeRect = AnchoredY(rect, rect->anchoredPosition().y, tube.m_StartPosOrigin.y, kReturnTime)
                               .OnComplete([self, onComplete] {
                                   self->m_IsLockTubeWhenReturn = false;
                                   if (onComplete) {
                                       onComplete();
                                   }
                               });
}

// What one pour does, worked out before anything moves: the layers it takes, its timings, where
// the source tilts around and flies to, and how far it tilts.
struct TubePour::PourPlan {
    Tube* target = nullptr;
    bool isLeft = false;
    bool split = false;  // isSplitItRight: the tube turns about its centre
    bool multi = false;  // isMultiTube: the target gains the layers at once
    int n = 0;           // layers poured
    int c = 0;           // the source's layers before the pour
    int color = 0;
    float t1 = 0.0f;    // the flight to the target
    float pour = 0.0f;  // the flow
    engine::RawImage* top = nullptr;
    engine::RectTransform* lip = nullptr;
    // The pivot and the way back belong together: back is the rest position as read under this
    // same pivot.
    Vector2 pivot;
    Vector2 back;
    Vector2 destination;
    float angle1 = 90.0f;  // the tilt when the flow starts
    float angle2 = 90.0f;  // the tilt when it ends
};

// Only reads the two tubes, so it can run before pivot, textures or layers change. It needs the
// rest positions recorded by the lift and a source that holds liquid.
TubePour::PourPlan TubePour::PlanPour(Tube& tube, bool isLeft, Tube& target) {
    const Orlix::Game& game = tube.GameData();
    const AnimationData& anim = tube.m_AnimData;
    PourPlan plan;
    plan.target = &target;
    plan.isLeft = isLeft;
    plan.split = game.isSplitItRight;
    plan.multi = game.isMultiTube;
    plan.n = tube.CountLiquidOut(target);
    plan.c = tube.liquidCount();
    plan.color = tube.TopLiquidColorId();
    plan.t1 = anim.timeTubeMoveToDesPos;
    // The flow time grows with the layers: at 0.5 seconds a layer, three layers flow for 1.5
    // seconds.
    plan.pour = anim.timeLiquidOut * static_cast<float>(plan.n);
    const auto liquids = static_cast<int>(tube.m_Liquids.size());
    // The top layer sits at index c - 1, so c has to be at least 1; LiquidOut turns an empty tube
    // away before it plans. With more layers than pictures there is no top picture, and the later
    // steps allow for null.
    plan.top = plan.c - 1 < liquids ? tube.m_Liquids[static_cast<std::size_t>(plan.c - 1)] : nullptr;
    plan.pivot = plan.split ? Tube::DEFAULT_PIVOT : (isLeft ? tube.m_PivotLeft : tube.m_PivotRight);
    plan.back =
        plan.split ? tube.m_StartPosOrigin : (isLeft ? tube.m_StartPivotPosLeft : tube.m_StartPivotPosRight);
    plan.destination = target.GetAnchorPos(Tube::DEFAULT_PIVOT) + Vector2{0.0f, tube.m_TubeDistance};
    if (plan.split) {
        // A tube turned about its centre has its lip half a height to the side once it lies flat.
        // For a left pour and a height of 400 the centre goes 200 to the right of the target,
        // which brings the lip back over the target's middle.
        plan.destination += Vector2{isLeft ? tube.m_TubeHeight / 2.0f : -tube.m_TubeHeight / 2.0f, 0.0f};
    }
    plan.lip = isLeft ? tube.m_TubeTopLeft : tube.m_TubeTopRight;
    return plan;
}

// Works out the tilt from the positions of lip and layers before the rotation starts. The flow
// begins when the top layer is level with the lip and ends when the layer that stays behind is.
// Without a lip or a top picture both angles keep their default of 90.
void TubePour::AimPour(const Tube& tube, PourPlan& plan) {
    const int n = plan.n;
    const int c = plan.c;
    const auto liquids = static_cast<int>(tube.m_Liquids.size());
    if (plan.lip != nullptr && plan.top != nullptr) {
        const Vector2 lipPos = plan.lip->position().xy();
        plan.angle1 = TiltAngle(plan.top->transform()->position().xy(), lipPos, plan.isLeft);
        // The layer on top after the pour: with c = 4 and n = 2 the top is index 3 and index 1
        // stays.
        const int stay = c - 1 - n;
        if (n < c && stay >= 0 && stay < liquids &&
            tube.m_Liquids[static_cast<std::size_t>(stay)] != nullptr) {
            plan.angle2 =
                TiltAngle(tube.m_Liquids[static_cast<std::size_t>(stay)]->transform()->position().xy(),
                          lipPos, plan.isLeft);
        }
    }
    // Nothing stays behind, so the tube is laid flat to run empty.
    if (n >= c) {
        plan.angle2 = 90.0f;
    }
}

// Builds the movement of the source: fly and tilt to angle1, tilt on to angle2 during the flow,
// then go back. With a flight of 0.3 seconds, a flow of 1 and a return of 0.3 the parts start at
// 0, 0.3 and 1.3. Starting position and rotation are read here, so the pivot must already be set.
// Without a rect the timeline comes back empty, and AddFlow still hangs its callbacks on it.
engine::Sequence TubePour::TiltTimeline(Tube& tube, const PourPlan& plan) {
    engine::Sequence seq = engine::Tweens::NewSequence();
    engine::RectTransform* rect = tube.m_TubeRect;
    if (rect == nullptr) {
        return seq;
    }
    const AnimationData& anim = tube.m_AnimData;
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
    // A positive turn about z is counterclockwise and leans the top to the left.
    const float sign = plan.isLeft ? 1.0f : -1.0f;
    const float a1 = sign * plan.angle1;
    const float a2 = sign * plan.angle2;
    const float t1 = plan.t1;
    seq.Insert(0.0f, rotate(rect->localRotation(), a1, t1, engine::Ease::Linear));
    seq.Insert(0.0f, move(rect->anchoredPosition(), plan.destination, t1, engine::Ease::Linear));
    seq.Insert(t1, rotate(a1, a2, plan.pour, plan.split ? anim.rotatePourEase : engine::Ease::Linear));
    const float backAt = t1 + plan.pour;
    // About an edge pivot, turning upright and flying back run together, and plan.back is already
    // measured at that pivot.
    if (!plan.split) {
        seq.Insert(backAt, rotate(a2, 0.0f, anim.timeTubeReturn, engine::Ease::Linear));
        seq.Insert(backAt, move(plan.destination, plan.back, anim.timeTubeReturn, engine::Ease::Default));
        return seq;
    }
    // The split pour turns upright first and flies only after that, so the flight starts later by
    // timeRotateBack.
    seq.Insert(backAt, rotate(a2, 0.0f, anim.timeRotateBack, anim.rotateBackEase));
    const float moveAt = backAt + anim.timeRotateBack;
    const bool upper = tube.GameData().isTubeGoBackUpperPos;
    Tube* self = &tube;
    // The flight back works on world positions: the pivot is the centre again by then.
    auto from = std::make_shared<Vector3>();
    // The start of the flight is known only when the timeline gets here. The callback stores it in
    // a value shared with the tween below, which must find it filled at its first step.
    seq.InsertCallback(moveAt, [self, rect, from, upper] {
        *from = rect->position();
        if (upper) {
            const Vector3 c2{(from->x + self->m_StartPos.x) / 2.0f, self->m_ChoosePos.y, self->m_ChoosePos.z};
            const Vector3 path[3] = {self->m_StartPos, *from, c2};
            for (int i = 0; i < 3; ++i) {
                platform::Log("path " + std::to_string(i) + ":" + Point(path[i]));
            }
        }
    });
    seq.Insert(
        moveAt,
        engine::Tweens::To(
            [self, rect, from, upper](float t) {
                const Vector3 end = self->m_StartPos;
                if (upper) {
                    // The control point lies midway in x at the lifted height: from 300 back to
                    // 100 it stands at 200, so the tube travels at the lifted level before it
                    // sinks to its rest.
                    const Vector3 c2{(from->x + end.x) / 2.0f, self->m_ChoosePos.y, self->m_ChoosePos.z};
                    rect->SetPosition(Bezier(*from, *from, c2, end, t));
                } else {
                    rect->SetPosition(Vector3::LerpUnclamped(*from, end, t));
                }
            },
            0.0f, 1.0f, anim.timeTubeReturn)
            .SetEase(anim.moveBackEase)
            .SetTarget(tube.gameObject()));
    return seq;
}

// Hangs the two ends of the flow on the timeline. The callbacks copy what they need from the plan,
// because the plan is a local of LiquidOut and is gone when they run.
void TubePour::AddFlow(Tube& tube, const PourPlan& plan, engine::Sequence& seq) {
    Tube* self = &tube;
    engine::RectTransform* rect = tube.m_TubeRect;
    // Looked up again when the flow starts, so a target destroyed during the flight is simply not
    // filled.
    engine::ObjectHandle<Tube> target(plan.target);
    // The flow starts: the stream shows and the target begins to fill.
    seq.InsertCallback(plan.t1, [self, lip = plan.lip, top = plan.top, target, color = plan.color, n = plan.n,
                                 pour = plan.pour, split = plan.split, multi = plan.multi] {
        if (lip != nullptr) {
            // Read now and not while planning, since the tube has flown and tilted in between.
            self->m_TubeTopPos = lip->position();
            if (top != nullptr) {
                top->transform()->SetPosition(self->m_TubeTopPos);
            }
            // A split pour draws no stream from this tube.
            if (!split && self->waterStream != nullptr) {
                engine::RectTransform* stream = self->waterStream->transform();
                // For a distance of 300, a tube height of 480 and a bottom at 40 the stream is 300
                // + 240 - 40 = 500 long.
                Tube::SetSizeDeltaY(stream,
                                    self->m_TubeDistance + self->m_TubeHeight / 2.0f - self->BottomPos());
                self->waterStream->SetColor(self->LayerColor(color));
                stream->SetPosition({self->m_TubeTopPos.x, self->m_TubeTopPos.y, 0.0f});
                self->ShowWaterStream(true);
            }
        }
        // The fill gets the time of one layer and the count n; passing the total in pour would
        // count n twice. For a multi pour LiquidOut has already added the layers to the target.
        if (Tube* fill = target.Get()) {
            if (multi) {
                fill->LiquidInMulti(color, self->m_AnimData.timeLiquidOut, n);
            } else {
                fill->LiquidIn(color, self->m_AnimData.timeLiquidOut, n);
            }
        }
        EventController::RaiseEvent(EventList::Sound::POUR_WATER, EventParam(std::any(self), std::any(pour)));
    });
    // The flow ends: the source loses the poured layers.
    seq.InsertCallback(plan.t1 + plan.pour, [self, n = plan.n, split = plan.split, rect] {
        // The count shrinks with each removal, so the top index is taken anew on every pass: with
        // four layers and n = 2, pictures 3 and then 2 are hidden. Hiding has to come before
        // removing, or the index would point one layer too low.
        for (int i = 0; i < n; ++i) {
            const int topIndex = self->liquidCount() - 1;
            if (topIndex >= 0 && topIndex < static_cast<int>(self->m_Liquids.size())) {
                ShowLayer(self->m_Liquids[static_cast<std::size_t>(topIndex)], false);
            }
            self->RemoveTopLiquid();
        }
        self->ShowWaterStream(false);
        if (split) {
            Tube::SetPivot(rect, Tube::DEFAULT_PIVOT);
        }
    });
}

// Runs a whole pour. The order matters: complete the lift, plan, set the pivot, aim, build the
// movement, then add the flow. Without a target or without liquid it logs an error and still calls
// endAnimAction, so the caller is not left waiting.
void TubePour::LiquidOut(Tube& tube, bool isLeft, Tube* filltube, std::function<void()> endAnimAction) {
    engine::RectTransform* rect = tube.m_TubeRect;
    // Completing a running lift runs its callback and brings the tube to its lifted place before
    // anything is measured.
    tube.m_TweenTubeRect.Kill(true);
    if (filltube == nullptr || tube.m_Model.Layers().empty()) {
        platform::LogError("LiquidOut without a target or without liquid");
        if (endAnimAction) {
            endAnimAction();
        }
        return;
    }
    PourPlan plan = PlanPour(tube, isLeft, *filltube);

    tube.SetWaterEffect();
    tube.SetAllWaterIdle(false);
    tube.SetWaterEffectTexture(plan.top, tube.waterOut);
    if (rect == nullptr) {
        // A tube without drawing parts keeps the model timeline only.
        platform::LogWarning("LiquidOut on a tube without drawing parts");
    }
    // Has to come before TiltTimeline, which reads the anchored position as the start of the
    // flight and would otherwise take it at the wrong pivot.
    Tube::SetPivot(rect, plan.pivot);
    AimPour(tube, plan);
    if (plan.top != nullptr) {
        // Mirrored for a left pour; ResetAllScale follows at the end of the timeline.
        plan.top->transform()->SetLocalScale(isLeft ? Vector3{-1.0f, 1.0f, 1.0f} : Vector3::one());
    }
    const auto liquids = static_cast<int>(tube.m_Liquids.size());
    // The top picture alone stands for everything that is poured, so the poured layers under it
    // are hidden. With c = 4 and n = 3 these are 1 and 2; with n = 1 the loop does not run.
    for (int i = plan.c - plan.n; i <= plan.c - 2; ++i) {
        if (i >= 0 && i < liquids) {
            ShowLayer(tube.m_Liquids[static_cast<std::size_t>(i)], false);
        }
    }

    Tube* self = &tube;
    engine::Sequence seq = TiltTimeline(tube, plan);
    // Takes c from the plan, because the tube's own count drops as soon as the flow ends while the
    // timeline goes on.
    seq.OnUpdate([self, filltube, c = plan.c, top = plan.top] { self->UpdateLiquid(filltube, c, top); });
    for (engine::Text* label : tube.m_BlindLiquidTxt) {
        if (label != nullptr) {
            label->SetEnabled(false);
        }
    }
    // The target holds the layers from the start of the flight, whereas the source keeps its own
    // until the flow ends; in between they are in both lists. This stays after PlanPour, which
    // asks how much goes into the target.
    if (plan.multi) {
        filltube->AddLiquid(plan.color, plan.n);
    }
    AddFlow(tube, plan, seq);
    seq.OnComplete([self, rect, endAnimAction] {
        for (engine::Text* label : self->m_BlindLiquidTxt) {
            if (label != nullptr) {
                label->SetEnabled(true);
            }
        }
        Tube::SetPivot(rect, Tube::DEFAULT_PIVOT);
        // The tube is home again and the record of the lift is used up; a later ReturnTube then
        // only calls back.
        self->m_HasRestPos = false;
        self->SetAllWaterIdle(true);
        self->SetWaterEffect();
        self->ResetAllScale();
        self->SetActiveBubble(true);
        self->ResetColorLiquidInComing();
        self->UnlockBlind();
        // Called last, so the caller finds pivot, scale and water already restored.
        if (endAnimAction) {
            endAnimAction();
        }
    });
    seq.SetTarget(tube.gameObject());
    tube.m_LiquidOutTween = seq;
    tube.SetActiveBubble(false);
    filltube->SetColorLiquidInComing(plan.color);
}

// Lets a ball take the place of the top layer and rise to the mouth of the tube. The layer is only
// hidden and stays in the model, which is why ReturnBallImmediate can bring it back. An empty tube
// gives a white ball that starts from where it is.
void TubePour::AnimChooseTubeWaterBall(Tube& tube, engine::Image* waterBall,
                                       std::function<void()> endAnimAction) {
    tube.SetAllWaterIdle(false);
    const int c = tube.liquidCount();
    engine::RawImage* top = c > 0 && c - 1 < static_cast<int>(tube.m_Liquids.size())
                                ? tube.m_Liquids[static_cast<std::size_t>(c - 1)]
                                : nullptr;
    if (waterBall != nullptr) {
        waterBall->SetColor(c > 0 ? tube.LayerColor(tube.TopLiquidColorId()) : engine::Color::white());
        engine::RectTransform* ball = waterBall->transform();
        ball->SetLocalScale(Vector3::one());
        if (top != nullptr) {
            // Has to happen before the rise is built, as that reads the ball's position as its
            // start.
            ball->SetPosition(top->transform()->position());
        }
        waterBall->gameObject()->SetActive(true);
    }
    ShowLayer(top, false);
    tube.m_LiquidOutTween.Kill(true);
    Tube* self = &tube;
    engine::Sequence seq = engine::Tweens::NewSequence();
    if (waterBall != nullptr && tube.topTubePos != nullptr) {
        engine::RectTransform* ball = waterBall->transform();
        const Vector3 from = ball->position();
        const Vector3 to = tube.topTubePos->position();
        seq.Append(engine::Tweens::To([ball](Vector3 p) { ball->SetPosition(p); }, from, to,
                                      tube.m_AnimData.timeTubeMoveUp)
                       .SetTarget(waterBall->gameObject()));
    } else {
        // Without a ball or a goal an empty wait of the same length keeps the callback on time.
        seq.AppendInterval(tube.m_AnimData.timeTubeMoveUp);
    }
    seq.OnComplete([self, top, endAnimAction] {
        self->ShowWaterStream(false);
        ShowLayer(top, false);
        if (endAnimAction) {
            endAnimAction();
        }
    });
    seq.SetTarget(tube.gameObject());
    tube.m_LiquidOutTween = seq;
    // With the top layer hidden, the one below becomes the visible surface and takes the texture:
    // index 1 of three layers.
    if (c > 1 && c - 2 < static_cast<int>(tube.m_Liquids.size())) {
        tube.SetWaterEffectTexture(tube.m_Liquids[static_cast<std::size_t>(c - 2)], tube.waterOut);
    }
}

// Cancels the ball move and shows the top layer again in the given colour. The tween is killed
// without completion, so its endAnimAction does not run and the layer is not hidden once more. The
// ball picture itself is not touched here.
void TubePour::ReturnBallImmediate(Tube& tube, int colorId) {
    tube.m_LiquidOutTween.Kill(false);
    const int c = tube.liquidCount();
    if (c > 0 && c - 1 < static_cast<int>(tube.m_Liquids.size())) {
        engine::RawImage* top = tube.m_Liquids[static_cast<std::size_t>(c - 1)];
        if (top != nullptr) {
            top->SetColor(tube.LayerColor(colorId));
            ShowLayer(top, true);
        }
    }
    tube.SetWaterEffect();
}

}  // namespace Orlix
