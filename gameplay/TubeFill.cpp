/*
 * Animates liquid arriving in a tube, then settles the tube's state. LiquidIn plays a single pour,
 * LiquidInMulti a pour that may overtake a running fill, and LiquidInWaterBall2 a dropped ball.
 * The two pours share m_LiquidInTween for the timeline and m_LiquidFill for the rising image,
 * which the end steps read back from the tube. Those end steps restore the resting look, reload
 * the tube through Init, report to the host and test completion. LiquidIn and the ball add the
 * colour to the model here, whereas LiquidInMulti expects it there already.
 */
#include "gameplay/TubeFill.h"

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

}  // namespace
// Raises the image of the first free slot over all incoming layers as one block: with c = 2, n = 2
// and a layer height of 50 it moves from bottom + 100 to bottom + 200 in 2 x time. The count must
// be read before AddLiquid, since slot, start and end all rest on the old value.
void TubeFill::LiquidIn(Tube& tube, int liquidInColorId, float time, int countLiquidIn) {
    const int c = tube.liquidCount();
    const int n = countLiquidIn;
    const float bottom = tube.BottomPos();
    const float lh = tube.liquidHeight;
    const float duration = static_cast<float>(n) * time;
    if (tube.m_TubeRect != nullptr) {
        tube.m_TubeRect->SetAsLastSibling();
    }
    engine::RawImage* fill =
        c < static_cast<int>(tube.m_Liquids.size()) ? tube.m_Liquids[static_cast<std::size_t>(c)] : nullptr;
    tube.m_LiquidFill = fill;
    const engine::Color color = tube.LayerColor(liquidInColorId);
    if (fill != nullptr) {
        engine::RectTransform* rect = fill->transform();
        rect->SetLocalRotation(0.0f);
        rect->SetLocalScale(Vector3::one());
        rect->SetAnchoredPosition({0.0f, bottom + static_cast<float>(c) * lh});
        fill->SetColor(color);
        ShowLayer(fill, true);
    }
    GenerateWave* wave = tube.m_NewWaterIn.Get();
    if (wave != nullptr) {
        wave->waveHeight = 0.3f;
    }
    tube.SetActiveEffectPour(true, color);
    tube.SetAllWaterIdle(false);
    if (c > 0 && c - 1 < static_cast<int>(tube.m_Liquids.size()) &&
        tube.m_Liquids[static_cast<std::size_t>(c - 1)]) {
        tube.m_Liquids[static_cast<std::size_t>(c - 1)]->SetTexture({});
    }
    tube.SetWaterEffectTexture(fill, tube.waterIn);
    tube.ShowWaterStream(true);

    Tube* self = &tube;
    engine::GameObject* owner = tube.gameObject();
    engine::Sequence seq = engine::Tweens::NewSequence();
    if (fill != nullptr) {
        seq.Insert(0.0f, AnchoredY(fill->transform(), bottom + static_cast<float>(c) * lh,
                                   bottom + static_cast<float>(c + n) * lh, duration)
                             .SetEase(engine::Ease::Linear));
    }
    // Held as a handle and looked up at each step, since the wave may be gone before the tween
    // ends.
    engine::ObjectHandle<GenerateWave> waveHandle = tube.m_NewWaterIn;
    seq.Insert(0.0f, engine::Tweens::To(
                         [waveHandle](float h) {
                             if (GenerateWave* w = waveHandle.Get()) {
                                 w->waveHeight = h;
                             }
                         },
                         0.3f, 0.0f, duration)
                         .SetEase(engine::Ease::InExpo)
                         .SetTarget(owner));
    seq.OnUpdate([self] {
        // The target's own stream runs from its mouth down to the rising surface.
        if (self->waterStream != nullptr && self->m_LiquidFill != nullptr && self->tubeTop != nullptr) {
            engine::RectTransform* stream = self->waterStream->transform();
            stream->SetPosition(self->tubeTop->position());
            // The world distance from mouth to surface is divided by the tube's scale to get a
            // local height: 200 apart at scale 0.5 makes 400. The limits keep the height from
            // going negative and the divisor from reaching zero.
            const float surface = self->m_LiquidFill->transform()->position().y;
            Tube::SetSizeDeltaY(stream, std::max(0.0f, self->tubeTop->position().y - surface) /
                                            std::max(0.01f, self->m_TubeRect->lossyScale().y));
            self->waterStream->SetColor(self->m_LiquidFill->color());
        }
        // The splash rides on the rising surface.
        if (self->rectPourEffect != nullptr && self->m_LiquidFill != nullptr) {
            self->rectPourEffect->SetAnchoredPosition(
                {0.0f, self->m_LiquidFill->transform()->anchoredPosition().y - Tube::RECT_POUR_MINUS});
        }
    });
    // The model holds the new layers from here on, while the picture is still rising, so rules
    // asked during the fill already count them.
    tube.AddLiquid(liquidInColorId, n);
    if (!tube.GameData().isNewWaterIn) {
        StartSplash(tube);
    }
    seq.OnComplete([self, color] { EndFill(*self, color); });
    seq.SetTarget(owner);
    tube.m_LiquidInTween = seq;
}

// Ends a single fill. The model keeps its layers bottom first and Init takes them top first, so
// they are copied in reverse; the copy also stays valid while Init refills the model. Init runs
// with isFirstInit off, so the hidden layers are not set up again, and completion is tested on the
// reloaded contents.
void TubeFill::EndFill(Tube& tube, engine::Color color) {
    tube.m_LiquidInTween = {};
    tube.UpdateBubbleFill();
    tube.SetActiveEffectPour(false, color);
    if (DynamicWater2D* surface = tube.DynamicWaterIn()) {
        surface->ResetMesh();
    }
    tube.SetAllWaterIdle(true);
    tube.SetWaterEffectTexture(tube.m_LiquidFill, tube.waterIdle);
    tube.ResetAllScale();
    const std::vector<int> topFirst(tube.m_Model.Layers().rbegin(), tube.m_Model.Layers().rend());
    tube.Init(tube.m_Model.Capacity(), tube.liquidHeight, tube.m_ColorData, topFirst, nullptr,
              tube.m_DynamicWaterIn, tube.m_AnimData, tube.m_Model.Id(), false, true);
    if (ITubeHost* host = ITubeHost::Current()) {
        host->RemoveTubeIn(&tube);
    }
    if (tube.IsComplete()) {
        Confetti(tube);
    }
    StopSplash(tube);
}

// Finds the layer directly under fill by comparing pointers, so callers need not know its slot.
// Writing the limit as i + 1 keeps an empty list from wrapping the unsigned size.
void TubeFill::ClearTextureBelow(Tube& tube, engine::RawImage* fill) {
    for (std::size_t i = 0; i + 1 < tube.m_Liquids.size(); ++i) {
        if (tube.m_Liquids[i + 1] == fill && tube.m_Liquids[i] != nullptr) {
            tube.m_Liquids[i]->SetTexture({});
        }
    }
}

// Returns the new duration and sets startY to where the surface stands now, so the rise goes on
// without a jump. The longer time wins: an old fill of 1.0 s stopped at 0.3 s has 0.7 s left, so a
// new 0.5 s becomes 0.7 s. Without a fill image startY keeps the caller's value.
float TubeFill::TakeOverFill(Tube& tube, float end, float duration, float& startY) {
    platform::Log("pour multiple");
    platform::Log("endPos:" + std::to_string(end));
    const float remaining = std::max(0.0f, tube.m_LiquidInTween.Duration() - tube.m_LiquidInTween.Elapsed());
    duration = std::max(remaining, duration);
    if (tube.m_LiquidFill != nullptr) {
        startY = tube.m_LiquidFill->transform()->anchoredPosition().y;
        tube.SetWaterEffectTexture(tube.m_LiquidFill, tube.waterIn);
        ClearTextureBelow(tube, tube.m_LiquidFill);
    }
    // Stopped without completing, so EndMultiFill does not run for the overtaken pour; its
    // RemoveTubeIn call is made here instead.
    tube.m_LiquidInTween.Kill(false);
    if (ITubeHost* host = ITubeHost::Current()) {
        host->RemoveTubeIn(&tube);
    }
    return duration;
}

// Puts the parts at the level where the rise begins, because the first tween step may come only
// after a delay. slot is the lowest incoming layer; an index outside the images leaves
// m_LiquidFill null, and the other parts are still placed.
void TubeFill::StartMultiFill(Tube& tube, int slot, engine::Color color, float startY) {
    if (tube.m_TubeRect != nullptr) {
        tube.m_TubeRect->SetAsLastSibling();
    }
    if (tube.waterStreamFade != nullptr) {
        engine::RectTransform* fade = tube.waterStreamFade->transform();
        Tube::SetSizeDeltaY(fade, fade->anchoredPosition().y - startY);
    }
    engine::RawImage* fill = slot >= 0 && slot < static_cast<int>(tube.m_Liquids.size())
                                 ? tube.m_Liquids[static_cast<std::size_t>(slot)]
                                 : nullptr;
    tube.m_LiquidFill = fill;
    if (fill != nullptr) {
        engine::RectTransform* rect = fill->transform();
        rect->SetLocalRotation(0.0f);
        rect->SetLocalScale(Vector3::one());
        rect->SetAnchoredPosition({0.0f, startY});
        fill->SetColor(color);
        ShowLayer(fill, true);
        tube.SetWaterEffectTexture(fill, tube.waterIn);
        ClearTextureBelow(tube, fill);
    }
    if (tube.m_WaterInBG != nullptr) {
        tube.m_WaterInBG->SetColor(Tube::GetWaterInBGColor(color));
        tube.m_WaterInBG->transform()->SetAnchoredPosition({0.0f, startY});
    }
    if (tube.rectPourEffect != nullptr) {
        tube.rectPourEffect->SetAnchoredPosition({0.0f, startY - Tube::RECT_POUR_MINUS});
    }
}

// Moves the fill image, the background water and the splash with the same start time, length and
// ease, so they stay level with each other; the splash runs RECT_POUR_MINUS lower at both ends.
// Missing parts are skipped.
void TubeFill::AddRiseTweens(Tube& tube, engine::Sequence& seq, float t0, float startY, float end,
                             float duration, engine::Ease ease) {
    engine::GameObject* owner = tube.gameObject();
    if (tube.m_LiquidFill != nullptr) {
        engine::RectTransform* rect = tube.m_LiquidFill->transform();
        seq.Insert(t0, engine::Tweens::To(
                           [rect](float y) {
                               rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
                               const Vector3 local = rect->localPosition();
                               rect->SetLocalPosition({local.x, local.y, 0.0f});
                           },
                           startY, end, duration)
                           .SetEase(ease)
                           .SetTarget(owner));
    }
    if (tube.m_WaterInBG != nullptr) {
        seq.Insert(t0, AnchoredY(tube.m_WaterInBG->transform(), startY, end, duration).SetEase(ease));
    }
    if (tube.rectPourEffect != nullptr) {
        seq.Insert(t0, AnchoredY(tube.rectPourEffect, startY - Tube::RECT_POUR_MINUS,
                                 end - Tube::RECT_POUR_MINUS, duration)
                           .SetEase(ease));
    }
    engine::ObjectHandle<GenerateWave> waveHandle = tube.m_NewWaterIn;
    // InExpo holds the wave near 0.5 for much of the rise and flattens it towards the end.
    seq.Insert(t0, engine::Tweens::To(
                       [waveHandle](float h) {
                           if (GenerateWave* w = waveHandle.Get()) {
                               w->waveHeight = h;
                           }
                       },
                       0.5f, 0.0f, duration)
                       .SetEase(engine::Ease::InExpo)
                       .SetTarget(owner));
}

// Ends a multi fill. Completion is judged on the layer count saved when the last pour began
// arriving, not on the model's current count. Init gets the saved colours with the colour reset
// off, so the model keeps its own layers.
void TubeFill::EndMultiFill(Tube& tube, engine::Color color) {
    tube.m_LiquidInTween = {};
    tube.SetActiveEffectPour(false, color);
    tube.ShowSecondWaterLayer(false);
    if (tube.GameData().isWaterSplashOnPouring && tube.m_PsWaterEnd != nullptr) {
        tube.m_PsWaterEnd->Play();
    }
    if (DynamicWater2D* surface = tube.DynamicWaterIn()) {
        surface->ResetMesh();
    }
    tube.SetAllWaterIdle(true);
    tube.SetWaterEffectTexture(tube.m_LiquidFill, tube.waterIdle);
    tube.ResetAllScale();
    const std::vector<int> arrived = tube.listColorTmp;
    const std::vector<int> topFirst(arrived.rbegin(), arrived.rend());
    tube.Init(tube.m_Model.Capacity(), tube.liquidHeight, tube.m_ColorData, topFirst, nullptr,
              tube.m_DynamicWaterIn, tube.m_AnimData, tube.m_Model.Id(), false, false);
    ITubeHost* host = ITubeHost::Current();
    if (host != nullptr) {
        host->RemoveTubeIn(&tube);
    }
    if (tube.IsCompleteAfterAnim(static_cast<int>(arrived.size()))) {
        Confetti(tube);
        Pool::Get<Orlix::PlayerSecret>()->Haptic();
        tube.UnlockAllBlind();
    }
    if (tube.GameData().isHaveAddTubeSuggest && host != nullptr) {
        if (GamePlayGroup* group = Pool::Get<GamePlayGroup>(); group != nullptr && group->CheckNoMoreMove()) {
            host->ShowAddTubeSuggestNoMove();
        }
    }
    StopSplash(tube);
}

// The incoming layers must be in the model before this call: c counts them, so the rise goes from
// c - n to c. With c = 3, n = 1 and a layer height of 50 it runs from bottom + 100 to bottom +
// 150. An active fill keeps its image and current height and heads for the new end.
void TubeFill::LiquidInMulti(Tube& tube, int liquidInColorId, float time, int countLiquidIn) {
    const Orlix::Game& game = tube.GameData();
    const bool split = game.isSplitItRight;
    const AnimationData& anim = tube.m_AnimData;
    const int n = countLiquidIn;
    const int c = tube.liquidCount();
    const float bottom = tube.BottomPos();
    const float lh = tube.liquidHeight;
    const engine::Color color = tube.LayerColor(liquidInColorId);
    tube.SetActiveEffectPour(true, color);
    tube.listColorTmp = tube.m_Model.Layers();
    float duration = static_cast<float>(n) * time;
    const float end = bottom + static_cast<float>(c) * lh;
    bool delayed = false;
    float startY = bottom + static_cast<float>(c - n) * lh;
    if (tube.m_LiquidInTween.IsActive()) {
        duration = TakeOverFill(tube, end, duration, startY);
    } else {
        StartMultiFill(tube, c - n, color, startY);
        delayed = true;
    }
    tube.ShowSecondWaterLayer(true);
    if (split && tube.waterStreamFade != nullptr) {
        tube.waterStreamFade->SetColor(color);
    }
    const engine::Ease ease = split ? anim.liquidInEase : engine::Ease::Linear;
    float t0 = 0.0f;
    if (split && delayed) {
        // The delay is taken out of the rise, so the end time stays the same: 0.6 s with a delay
        // of 0.1 s rises for 0.5 s. A delay longer than the duration leaves a rise of 0 s.
        t0 = anim.timeDelayLiquidIn;
        duration = std::max(0.0f, duration - t0);
    }

    Tube* self = &tube;
    engine::GameObject* owner = tube.gameObject();
    engine::Sequence seq = engine::Tweens::NewSequence();
    if (split) {
        platform::Log(std::string("isDelay:") + (delayed ? "True" : "False"));
        seq.InsertCallback(t0, [self] { self->ShowWaterStream(true); });
        if (tube.waterStreamFade != nullptr) {
            engine::RectTransform* fade = tube.waterStreamFade->transform();
            // Shortens the stream as the surface climbs. The 50 extra units make it reach below
            // the surface: with its anchor at y 200 and end at 150 it finishes 100 high.
            seq.Insert(t0, engine::Tweens::To([fade](float h) { Tube::SetSizeDeltaY(fade, h); },
                                              fade->sizeDelta().y + 50.0f,
                                              fade->anchoredPosition().y - end + 50.0f, duration)
                               .SetEase(ease)
                               .SetTarget(owner));
        }
    }
    AddRiseTweens(tube, seq, t0, startY, end, duration, ease);
    StartSplash(tube);
    seq.OnComplete([self, color] { EndMultiFill(*self, color); });
    seq.SetTarget(owner);
    tube.m_LiquidInTween = seq;
}

// The ball moves over the mouth in 0.1 s, then falls to its layer's place in 0.2 s. A returned
// ball's colour is still in the model, so it goes to the top slot; a new one goes to the next free
// slot. With 3 layers that is slot 2 or slot 3.
void TubeFill::LiquidInWaterBall2(Tube& tube, engine::Image* waterBall, int liquidInColorId,
                                  std::function<void()> onComplete, bool isReturn) {
    platform::Log("Liquid in water ball");
    if (DynamicWater2D* surface = tube.DynamicWaterIn()) {
        surface->ResetMesh();
    }
    const int slot = tube.liquidCount() - (isReturn ? 1 : 0);
    engine::RawImage* layer = slot >= 0 && slot < static_cast<int>(tube.m_Liquids.size())
                                  ? tube.m_Liquids[static_cast<std::size_t>(slot)]
                                  : nullptr;
    float dropY = 0.0f;
    if (layer != nullptr) {
        layer->SetColor(tube.LayerColor(liquidInColorId));
        engine::RectTransform* rect = layer->transform();
        rect->SetLocalRotation(0.0f);
        rect->SetLocalScale(Vector3::one());
        // Placed at its full height, slot + 1 layers up, then hidden; its world height serves as
        // the ball's landing point.
        rect->SetAnchoredPosition(
            {0.0f, tube.BottomPos() + static_cast<float>(slot + 1) * tube.liquidHeight});
        dropY = rect->position().y;
        ShowLayer(layer, false);
    } else if (tube.tubeBot != nullptr) {
        dropY = tube.tubeBot->position().y;
    }
    tube.SetAllWaterIdle(false);
    // Finishes an earlier drop, with its end step, before the field is reused below.
    tube.m_LiquidInTweenWaterBall.Kill(true);
    engine::Sequence seq = engine::Tweens::NewSequence();
    engine::ObjectHandle<engine::Image> ballHandle(waterBall);
    if (waterBall != nullptr) {
        engine::RectTransform* ball = waterBall->transform();
        const Vector3 above = tube.topTubePos != nullptr ? tube.topTubePos->position() : ball->position();
        seq.Append(
            engine::Tweens::To([ball](Vector3 p) { ball->SetPosition(p); }, ball->position(), above, 0.1f)
                .SetTarget(waterBall->gameObject()));
        seq.Append(engine::Tweens::To(
                       [ball](float y) {
                           const Vector3 p = ball->position();
                           ball->SetPosition({p.x, y, p.z});
                       },
                       above.y, dropY, 0.2f)
                       .SetEase(engine::Ease::InQuad)
                       .SetTarget(waterBall->gameObject()));
    } else {
        // As long as the ball's two moves together, so the end step keeps its timing without a
        // ball.
        seq.AppendInterval(0.3f);
    }
    if (!isReturn) {
        // The model takes the colour as the drop starts, although the layer's picture stays hidden
        // until the landing.
        tube.AddLiquid(liquidInColorId, 1);
    }
    Tube* self = &tube;
    seq.OnComplete([self, layer, ballHandle, onComplete] {
        // Raised before the layer gets its texture, because the event clears the surface textures
        // and would wipe the new one.
        EventController::RaiseEvent(EventList::GamePlay::RESET_WATER, EventParam());
        self->SetWaterEffectTexture(layer, self->waterIn);
        self->ShowWaterStream(false);
        if (engine::Image* ball = ballHandle.Get()) {
            ball->gameObject()->SetActive(false);
            PrefabHelper::Destroy(ball->gameObject());
        }
        ShowLayer(layer, true);
        if (DynamicWater2D* surface = self->DynamicWaterIn()) {
            surface->Splash(0.0f);
        }
        if (self->IsComplete()) {
            Confetti(*self);
        }
        if (onComplete) {
            onComplete();
        }
    });
    seq.SetTarget(tube.gameObject());
    tube.m_LiquidInTweenWaterBall = seq;
}

// Reaches the ConfettiDirection through the group's confetti emitter and fires it at the tube's
// bottom. If the group, emitter, component or tubeBot is missing, nothing is shown.
void TubeFill::Confetti(Tube& tube) {
    GamePlayGroup* group = Pool::Get<GamePlayGroup>();
    engine::ParticleEmitter* burst = group != nullptr ? group->confettiDirection.Get() : nullptr;
    ConfettiDirection* confetti =
        burst != nullptr ? burst->gameObject()->GetComponentInParent<ConfettiDirection>() : nullptr;
    if (confetti != nullptr && tube.tubeBot != nullptr) {
        confetti->StartEffect(tube.tubeBot->position());
    }
}

// Ends the previous routine first, so a tube has at most one splash loop even when one fill
// overtakes another. Nothing starts without a surface or on a tube that is not active and enabled.
void TubeFill::StartSplash(Tube& tube) {
    StopSplash(tube);
    if (tube.DynamicWaterIn() == nullptr || tube.gameObject() == nullptr || !tube.isActiveAndEnabled()) {
        return;
    }
    tube.m_SplashLiquidCorou = tube.StartRoutine(SplashRoutine(tube.m_DynamicWaterInHandle));
}

void TubeFill::StopSplash(Tube& tube) {
    if (tube.m_SplashLiquidCorou) {
        tube.StopRoutine(tube.m_SplashLiquidCorou);
        tube.m_SplashLiquidCorou = {};
    }
}

// Loops until StopSplash ends it or the surface is gone. The handle is passed by value so that it
// lives in the coroutine's own frame, and it is looked up again after the wait because the surface
// may be destroyed meanwhile.
engine::Routine TubeFill::SplashRoutine(engine::ObjectHandle<DynamicWater2D> water) {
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
