// The receiving side of TubeAnimator: the fill of one pour, the merged fill of several pours, and
// the drop of a water ball.
//
// A fill appends its layers to the colour list when it starts (the merged fill finds them already
// there) and, when it ends, rebuilds the tube from its list and reports the arrival once per pour,
// also when a newer pour takes a running fill over.
#include <algorithm>
#include <string>

#include "config/Game.h"
#include "effects/DynamicWater2D.h"
#include "effects/GenerateWave.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "framework/PrefabHelper.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/ITubeHost.h"
#include "gameplay/tube/TubeAnimator.h"
#include "gameplay/tube/TubeModel.h"
#include "gameplay/tube/TubeParts.h"
#include "gameplay/tube/TubeSetup.h"
#include "gameplay/tube/TubeView.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"

namespace Orlix {

namespace {

using engine::Vector3;
using TubeParts::AnchoredY;
using TubeParts::ShowLayer;

// A tween of the board's shared surface wave height, bound to owner.
engine::Tween WaveTween(const engine::ObjectHandle<GenerateWave>& wave, float from, float duration,
                        engine::GameObject* owner) {
    // InExpo keeps the wave near its starting height for most of the fill and flattens it at the
    // end: from 0.3 it is still about 0.29 at half time. The setter holds a handle rather than a
    // pointer, so a surface destroyed on the way is skipped.
    return engine::Tweens::To(
               [wave](float h) {
                   if (GenerateWave* w = wave.Get()) {
                       w->waveHeight = h;
                   }
               },
               from, 0.0f, duration)
        .SetEase(engine::Ease::InExpo)
        .SetTarget(owner);
}

}  // namespace

// One layer image stands for all the poured layers while they arrive. With c = 1, n = 2 and time =
// 0.5, layer 1 rises for one second from bottom + 1 x lh to bottom + 3 x lh; EndFill then rebuilds
// the tube with its separate layers. c is the count before this pour, so it is read ahead of the
// Add further down.
void TubeAnimator::LiquidIn(int liquidInColorId, float time, int countLiquidIn) {
    const int c = m_Model.Count();
    const int n = countLiquidIn;
    const float bottom = m_View.BottomPos();
    const float lh = m_View.liquidHeight;
    const float duration = static_cast<float>(n) * time;
    if (m_View.TubeRect() != nullptr) {
        m_View.TubeRect()->SetAsLastSibling();
    }
    engine::RawImage* fill = m_View.Layer(c);
    m_LiquidFill = fill;
    const engine::Color color = m_View.LayerColor(liquidInColorId);
    if (fill != nullptr) {
        engine::RectTransform* rect = fill->transform();
        rect->SetLocalRotation(0.0f);
        rect->SetLocalScale(Vector3::one());
        // A layer's anchored y marks its upper surface, so the new layer starts level with the top
        // of the old liquid and shows no height of its own yet.
        rect->SetAnchoredPosition({0.0f, bottom + static_cast<float>(c) * lh});
        fill->SetColor(color);
        ShowLayer(fill, true);
    }
    if (GenerateWave* wave = m_View.NewWaterIn().Get()) {
        wave->waveHeight = 0.3f;
    }
    m_View.SetActiveEffectPour(true, color);
    m_View.SetAllWaterIdle(false);
    if (engine::RawImage* oldTop = c > 0 ? m_View.Layer(c - 1) : nullptr) {
        oldTop->SetTexture({});
    }
    m_View.SetWaterEffectTexture(fill, m_View.waterIn);
    m_View.ShowWaterStream(true);

    engine::GameObject* owner = m_Owner.gameObject();
    engine::Sequence seq = engine::Tweens::NewSequence();
    if (fill != nullptr) {
        seq.Insert(0.0f, AnchoredY(fill->transform(), bottom + static_cast<float>(c) * lh,
                                   bottom + static_cast<float>(c + n) * lh, duration)
                             .SetEase(engine::Ease::Linear));
    }
    seq.Insert(0.0f, WaveTween(m_View.NewWaterIn(), 0.3f, duration, owner));
    seq.OnUpdate([this] {
        // The target's own stream runs from its mouth down to the rising surface.
        engine::Image* waterStream = m_View.waterStream;
        if (waterStream != nullptr && m_LiquidFill != nullptr && m_View.tubeTop != nullptr) {
            engine::RectTransform* stream = waterStream->transform();
            stream->SetPosition(m_View.tubeTop->position());
            const float surface = m_LiquidFill->transform()->position().y;
            // The gap is measured in world units and divided by the tube's world scale to get a
            // local height: mouth at 500, surface at 300 and scale 0.5 give 400. The clamps keep
            // the height from going negative once the surface passes the mouth, and the division
            // away from zero.
            TubeView::SetSizeDeltaY(stream, std::max(0.0f, m_View.tubeTop->position().y - surface) /
                                                std::max(0.01f, m_View.TubeRect()->lossyScale().y));
            waterStream->SetColor(m_LiquidFill->color());
        }
        // The splash rides on the rising surface.
        if (m_View.rectPourEffect != nullptr && m_LiquidFill != nullptr) {
            m_View.rectPourEffect->SetAnchoredPosition(
                {0.0f, m_LiquidFill->transform()->anchoredPosition().y - TubeView::RECT_POUR_MINUS});
        }
    });
    // The colours enter the list as the flow starts, so code that reads the model during the fill
    // already counts them.
    m_Model.Add(liquidInColorId, n);
    if (!m_Setup.GameData().isNewWaterIn) {
        StartSplash();
    }
    seq.OnComplete([this, color] { EndFill(color); });
    seq.SetTarget(owner);
    m_LiquidInTween = seq;
}

// The tween member is cleared first, so IsFilling() answers false to whatever the hooks call. The
// completion test comes after the rebuild and therefore sees the reloaded list.
void TubeAnimator::EndFill(engine::Color color) {
    m_LiquidInTween = {};
    m_View.UpdateBubbleFill();
    m_View.SetActiveEffectPour(false, color);
    if (DynamicWater2D* surface = m_Setup.DynamicWaterIn()) {
        surface->ResetMesh();
    }
    m_View.SetAllWaterIdle(true);
    m_View.SetWaterEffectTexture(m_LiquidFill, m_View.waterIdle);
    m_View.ResetAllScale();
    // The model stores layers bottom first and rebuild wants them top first, so {1, 2, 2} is
    // passed as {2, 2, 1}. It is a separate copy because rebuild is asked to replace the very list
    // it was taken from.
    const std::vector<int> topFirst(m_Model.Layers().rbegin(), m_Model.Layers().rend());
    m_Hooks.rebuild(topFirst, true);
    m_Hooks.fillArrived();
    if (m_Model.IsComplete(m_Setup.GameData())) {
        Confetti();
    }
    StopSplash();
}

// Clears just the layer directly beneath fill, which is no longer the surface; lower ones are left
// as they are. Nothing happens when fill is the bottom layer.
void TubeAnimator::ClearTextureBelow(engine::RawImage* fill) {
    const std::vector<engine::RawImage*>& liquids = m_View.Liquids();
    for (std::size_t i = 0; i + 1 < liquids.size(); ++i) {
        if (liquids[i + 1] == fill && liquids[i] != nullptr) {
            liquids[i]->SetTexture({});
        }
    }
}

// A newer pour carries on with the layer that is already rising instead of opening another. The
// time left and the current height must be read before the old sequence is killed.
float TubeAnimator::TakeOverFill(float end, float duration, float& startY) {
    platform::Log("pour multiple");
    platform::Log("endPos:" + std::to_string(end));
    const float remaining = std::max(0.0f, m_LiquidInTween.Duration() - m_LiquidInTween.Elapsed());
    // The longer of the two times wins: a fill of 1.0 s with 0.4 s played has 0.6 s left, so a new
    // pour of 0.5 s still takes 0.6 s.
    duration = std::max(remaining, duration);
    if (m_LiquidFill != nullptr) {
        startY = m_LiquidFill->transform()->anchoredPosition().y;
        m_View.SetWaterEffectTexture(m_LiquidFill, m_View.waterIn);
        ClearTextureBelow(m_LiquidFill);
    }
    // Killed without completing, so EndMultiFill does not run for the older pour. Its arrival is
    // reported here instead; the newer pour is reported when the merged fill ends, which keeps one
    // report per pour.
    m_LiquidInTween.Kill(false);
    m_Hooks.fillArrived();
    return duration;
}

// Puts everything that will rise at startY: the fill layer, the second surface behind it and the
// pour effect. AddRiseTweens moves them on from the same height, so a part left out here would
// jump on the first frame.
void TubeAnimator::StartMultiFill(int slot, engine::Color color, float startY) {
    if (m_View.TubeRect() != nullptr) {
        m_View.TubeRect()->SetAsLastSibling();
    }
    if (m_View.waterStreamFade != nullptr) {
        engine::RectTransform* fade = m_View.waterStreamFade->transform();
        // The stream reaches from its own anchored y down to the surface: an anchor at 400 and
        // startY at 100 give a height of 300.
        TubeView::SetSizeDeltaY(fade, fade->anchoredPosition().y - startY);
    }
    engine::RawImage* fill = m_View.Layer(slot);
    m_LiquidFill = fill;
    if (fill != nullptr) {
        engine::RectTransform* rect = fill->transform();
        rect->SetLocalRotation(0.0f);
        rect->SetLocalScale(Vector3::one());
        rect->SetAnchoredPosition({0.0f, startY});
        fill->SetColor(color);
        ShowLayer(fill, true);
        m_View.SetWaterEffectTexture(fill, m_View.waterIn);
        ClearTextureBelow(fill);
    }
    if (engine::Image* second = m_View.WaterInBG()) {
        second->SetColor(TubeView::GetWaterInBGColor(color));
        second->transform()->SetAnchoredPosition({0.0f, startY});
    }
    if (m_View.rectPourEffect != nullptr) {
        m_View.rectPourEffect->SetAnchoredPosition({0.0f, startY - TubeView::RECT_POUR_MINUS});
    }
}

// The fill layer, the second surface and the pour effect get the same start, duration and ease, so
// they stay together all the way up. t0 delays them as a group, together with the fading wave.
void TubeAnimator::AddRiseTweens(engine::Sequence& seq, float t0, float startY, float end, float duration,
                                 engine::Ease ease) {
    engine::GameObject* owner = m_Owner.gameObject();
    if (m_LiquidFill != nullptr) {
        engine::RectTransform* rect = m_LiquidFill->transform();
        seq.Insert(t0, engine::Tweens::To(
                           [rect](float y) {
                               // Only y is animated: x is read back on each step and the local z
                               // is pinned to 0.
                               rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
                               const Vector3 local = rect->localPosition();
                               rect->SetLocalPosition({local.x, local.y, 0.0f});
                           },
                           startY, end, duration)
                           .SetEase(ease)
                           .SetTarget(owner));
    }
    if (engine::Image* second = m_View.WaterInBG()) {
        seq.Insert(t0, AnchoredY(second->transform(), startY, end, duration).SetEase(ease));
    }
    if (m_View.rectPourEffect != nullptr) {
        seq.Insert(t0, AnchoredY(m_View.rectPourEffect, startY - TubeView::RECT_POUR_MINUS,
                                 end - TubeView::RECT_POUR_MINUS, duration)
                           .SetEase(ease));
    }
    seq.Insert(t0, WaveTween(m_View.NewWaterIn(), 0.5f, duration, owner));
}

// Works from the snapshot taken when the latest pour started arriving, not from the live list,
// because in the multi style a pour adds its colours to the model before its liquid gets here.
void TubeAnimator::EndMultiFill(engine::Color color) {
    const Orlix::Game& game = m_Setup.GameData();
    m_LiquidInTween = {};
    m_View.SetActiveEffectPour(false, color);
    m_View.ShowSecondWaterLayer(false);
    if (game.isWaterSplashOnPouring && m_View.PsWaterEnd() != nullptr) {
        m_View.PsWaterEnd()->Play();
    }
    if (DynamicWater2D* surface = m_Setup.DynamicWaterIn()) {
        surface->ResetMesh();
    }
    m_View.SetAllWaterIdle(true);
    m_View.SetWaterEffectTexture(m_LiquidFill, m_View.waterIdle);
    m_View.ResetAllScale();
    // Copied to a local so that the rebuild and the completion test use the same layers whatever
    // the hooks do to the member.
    const std::vector<int> arrived = m_ListColorTmp;
    const std::vector<int> topFirst(arrived.rbegin(), arrived.rend());
    // With false the model's list is kept: if it has grown to four colours since a snapshot of
    // three, three are drawn and the fourth waits for its own fill.
    m_Hooks.rebuild(topFirst, false);
    m_Hooks.fillArrived();
    if (m_Model.IsCompleteAfterAnim(static_cast<int>(arrived.size()), m_Setup.GameData())) {
        Confetti();
        Pool::Get<Orlix::PlayerSecret>()->Haptic();
        m_View.FadeOutCovers(m_Model.RevealAll());
    }
    ITubeHost* host = ITubeHost::Current();
    if (m_Setup.GameData().isHaveAddTubeSuggest && host != nullptr) {
        if (GamePlayGroup* group = Pool::Get<GamePlayGroup>(); group != nullptr && group->CheckNoMoreMove()) {
            host->ShowAddTubeSuggestNoMove();
        }
    }
    StopSplash();
}

// The model already holds the poured layers, so c counts them and the fill starts n layers lower.
// With c = 4, n = 2, lh = 50 and bottom = 0, layer 2 rises from 100 to 200. If a fill is running,
// its layer is kept and startY becomes the height it has reached.
void TubeAnimator::LiquidInMulti(int liquidInColorId, float time, int countLiquidIn) {
    const Orlix::Game& game = m_Setup.GameData();
    const bool split = game.isSplitItRight;
    const AnimationData& anim = m_Setup.animData;
    const int n = countLiquidIn;
    const int c = m_Model.Count();
    const float bottom = m_View.BottomPos();
    const float lh = m_View.liquidHeight;
    const engine::Color color = m_View.LayerColor(liquidInColorId);
    m_View.SetActiveEffectPour(true, color);
    // Refreshed for every pour, also on a takeover, so the end of the merged fill covers the
    // layers of all pours that joined it.
    m_ListColorTmp = m_Model.Layers();
    float duration = static_cast<float>(n) * time;
    const float end = bottom + static_cast<float>(c) * lh;
    bool delayed = false;
    float startY = bottom + static_cast<float>(c - n) * lh;
    if (m_LiquidInTween.IsActive()) {
        duration = TakeOverFill(end, duration, startY);
    } else {
        StartMultiFill(c - n, color, startY);
        delayed = true;
    }
    m_View.ShowSecondWaterLayer(true);
    engine::Image* fade = m_View.waterStreamFade;
    if (split && fade != nullptr) {
        fade->SetColor(color);
    }
    const engine::Ease ease = split ? anim.liquidInEase : engine::Ease::Linear;
    float t0 = 0.0f;
    if (split && delayed) {
        // The delay is taken out of the rise, so the fill still ends on time: 1.0 s with a delay
        // of 0.2 s rises from 0.2 to 1.0. A delay longer than the fill leaves a rise of zero
        // length at t0. A takeover is not delayed, since its liquid is already flowing.
        t0 = anim.timeDelayLiquidIn;
        duration = std::max(0.0f, duration - t0);
    }

    engine::GameObject* owner = m_Owner.gameObject();
    engine::Sequence seq = engine::Tweens::NewSequence();
    if (split) {
        platform::Log(std::string("isDelay:") + (delayed ? "True" : "False"));
        seq.InsertCallback(t0, [this] { m_View.ShowWaterStream(true); });
        if (fade != nullptr) {
            engine::RectTransform* rect = fade->transform();
            // The stream shortens as the surface climbs, ending at the distance from its anchor to
            // the final surface. The 50 units added at both ends make it reach below the surface
            // throughout.
            seq.Insert(t0, engine::Tweens::To([rect](float h) { TubeView::SetSizeDeltaY(rect, h); },
                                              rect->sizeDelta().y + 50.0f,
                                              rect->anchoredPosition().y - end + 50.0f, duration)
                               .SetEase(ease)
                               .SetTarget(owner));
        }
    }
    AddRiseTweens(seq, t0, startY, end, duration, ease);
    StartSplash();
    seq.OnComplete([this, color] { EndMultiFill(color); });
    seq.SetTarget(owner);
    m_LiquidInTween = seq;
}

// Drops a ball into the tube: 0.1 s to the point above the mouth, then 0.2 s down to the layer's
// place. isReturn means the ball came out of this same tube, whose list still holds its colour, so
// the colour is not added a second time.
void TubeAnimator::LiquidInWaterBall2(engine::Image* waterBall, int liquidInColorId,
                                      std::function<void()> onComplete, bool isReturn) {
    platform::Log("Liquid in water ball");
    if (DynamicWater2D* surface = m_Setup.DynamicWaterIn()) {
        surface->ResetMesh();
    }
    // With three colours in the list a thrown ball lands in the free slot 3, while a returning one
    // goes back to slot 2, which it left.
    const int slot = m_Model.Count() - (isReturn ? 1 : 0);
    engine::RawImage* layer = m_View.Layer(slot);
    float dropY = 0.0f;
    if (layer != nullptr) {
        layer->SetColor(m_View.LayerColor(liquidInColorId));
        engine::RectTransform* rect = layer->transform();
        rect->SetLocalRotation(0.0f);
        rect->SetLocalScale(Vector3::one());
        // The hidden layer is put at its final height first, because its world y is where the
        // ball's fall ends. Without a layer image the ball falls to the tube's inner bottom.
        rect->SetAnchoredPosition(
            {0.0f, m_View.BottomPos() + static_cast<float>(slot + 1) * m_View.liquidHeight});
        dropY = rect->position().y;
        ShowLayer(layer, false);
    } else if (m_View.tubeBot != nullptr) {
        dropY = m_View.tubeBot->position().y;
    }
    m_View.SetAllWaterIdle(false);
    // An earlier drop is completed, so its layer appears and its callback runs. Its colour was
    // added when it started, so the slot above already allows for it.
    m_LiquidInTweenWaterBall.Kill(true);
    engine::Sequence seq = engine::Tweens::NewSequence();
    engine::ObjectHandle<engine::Image> ballHandle(waterBall);
    if (waterBall != nullptr) {
        engine::RectTransform* ball = waterBall->transform();
        const Vector3 above = m_View.topTubePos != nullptr ? m_View.topTubePos->position() : ball->position();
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
        // Matches the 0.1 s and 0.2 s of the ball's two moves, so onComplete keeps its timing
        // without a ball.
        seq.AppendInterval(0.3f);
    }
    if (!isReturn) {
        // Added at the start of the drop, so a second ball thrown during these 0.3 s gets the next
        // slot instead of the same one.
        m_Model.Add(liquidInColorId, 1);
    }
    seq.OnComplete([this, layer, ballHandle, onComplete] {
        EventController::RaiseEvent(EventList::GamePlay::RESET_WATER, EventParam());
        m_View.SetWaterEffectTexture(layer, m_View.waterIn);
        m_View.ShowWaterStream(false);
        // The ball is reached through a handle because it may be destroyed before the drop ends;
        // if it still exists, it is used up here. The real layer is shown in its place in the same
        // step, so the liquid does not blink out between the two.
        if (engine::Image* ball = ballHandle.Get()) {
            ball->gameObject()->SetActive(false);
            PrefabHelper::Destroy(ball->gameObject());
        }
        ShowLayer(layer, true);
        if (DynamicWater2D* surface = m_Setup.DynamicWaterIn()) {
            surface->Splash(0.0f);
        }
        if (m_Model.IsComplete(m_Setup.GameData())) {
            Confetti();
        }
        if (onComplete) {
            onComplete();
        }
    });
    seq.SetTarget(m_Owner.gameObject());
    m_LiquidInTweenWaterBall = seq;
}

}  // namespace Orlix
