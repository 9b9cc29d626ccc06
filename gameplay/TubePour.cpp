#include "gameplay/TubePour.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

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
#include "gameplay/Game.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/ITubeHost.h"
#include "gameplay/Tube.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"

namespace Orlix {

namespace {

using engine::Vector2;
using engine::Vector3;

void SetAnchoredY(engine::RectTransform* rect, float y) {
    rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

// A tween of a rectangle's anchored y, bound to its object.
engine::Tween AnchoredY(engine::RectTransform* rect, float from, float to, float duration) {
    return engine::Tweens::To([rect](float y) { SetAnchoredY(rect, y); }, from, to, duration)
        .SetTarget(rect->gameObject());
}

std::string Point(Vector3 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return out.str();
}

Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

void ShowLayer(engine::RawImage* layer, bool shown) {
    if (layer != nullptr) {
        layer->gameObject()->SetActive(shown);
    }
}

}  // namespace

float TubePour::TiltAngle(Vector2 from, Vector2 lip, bool isLeft) {
    const Vector2 dir = lip - from;
    const float length = dir.Magnitude();
    if (length <= 0.0f) {
        return 0.0f;
    }
    const float h = isLeft ? -1.0f : 1.0f;
    const float cosine = std::clamp(dir.x * h / length, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

void TubePour::AnimChoosetube(Tube& tube, std::function<void()> afterDoneAction) {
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
    Tube::SetPivot(rect, tube.m_PivotLeft);
    tube.m_StartPivotPosLeft = rect->anchoredPosition();
    Tube::SetPivot(rect, tube.m_PivotRight);
    tube.m_StartPivotPosRight = rect->anchoredPosition();
    Tube::SetPivot(rect, Tube::DEFAULT_PIVOT);
    tube.m_StartPosOrigin = rect->anchoredPosition();
    tube.m_HasRestPos = true;
    tube.m_TweenTubeRect.Kill(true);
    tube.m_StartPos = rect->position();
    Tube* self = &tube;
    tube.m_TweenTubeRect = AnchoredY(rect, rect->anchoredPosition().y, tube.m_StartPosOrigin.y + kLiftHeight,
                                     tube.m_AnimData.timeTubeMoveUp)
                               .OnComplete([self, rect, afterDoneAction] {
                                   self->m_IsLockTubeWhenReturn = false;
                                   if (afterDoneAction) {
                                       afterDoneAction();
                                   }
                                   self->m_ChoosePos = rect->position();
                               });
    rect->SetAsLastSibling();
}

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

void TubePour::LiquidOut(Tube& tube, bool isLeft, Tube* filltube, std::function<void()> endAnimAction) {
    engine::RectTransform* rect = tube.m_TubeRect;
    tube.m_TweenTubeRect.Kill(true);
    if (filltube == nullptr || tube.m_ListColorId.empty()) {
        platform::LogError("LiquidOut without a target or without liquid");
        if (endAnimAction) {
            endAnimAction();
        }
        return;
    }
    const Orlix::Game& game = tube.GameData();
    const bool split = game.isSplitItRight;
    const AnimationData& anim = tube.m_AnimData;
    const int n = tube.CountLiquidOut(*filltube);
    const int c = tube.liquidCount();
    const int color = tube.TopLiquidColorId();
    const float t1 = anim.timeTubeMoveToDesPos;
    const float pour = anim.timeLiquidOut * static_cast<float>(n);
    const auto liquids = static_cast<int>(tube.m_Liquids.size());
    engine::RawImage* top = c - 1 < liquids ? tube.m_Liquids[static_cast<std::size_t>(c - 1)] : nullptr;

    tube.SetWaterEffect();
    tube.SetAllWaterIdle(false);
    tube.SetWaterEffectTexture(top, tube.waterOut);

    if (rect == nullptr) {
        // A tube without drawing parts keeps the model timeline only.
        platform::LogWarning("LiquidOut on a tube without drawing parts");
    }
    const Vector2 pivot = split ? Tube::DEFAULT_PIVOT : (isLeft ? tube.m_PivotLeft : tube.m_PivotRight);
    const Vector2 back =
        split ? tube.m_StartPosOrigin : (isLeft ? tube.m_StartPivotPosLeft : tube.m_StartPivotPosRight);
    Tube::SetPivot(rect, pivot);
    Vector2 destination = filltube->GetAnchorPos(Tube::DEFAULT_PIVOT) + Vector2{0.0f, tube.m_TubeDistance};
    if (split) {
        destination += Vector2{isLeft ? tube.m_TubeHeight / 2.0f : -tube.m_TubeHeight / 2.0f, 0.0f};
    }

    engine::RectTransform* lip = isLeft ? tube.m_TubeTopLeft : tube.m_TubeTopRight;
    float angle1 = 90.0f;
    float angle2 = 90.0f;
    if (lip != nullptr && top != nullptr) {
        const Vector2 lipPos = lip->position().xy();
        angle1 = TiltAngle(top->transform()->position().xy(), lipPos, isLeft);
        const int stay = c - 1 - n;
        if (n < c && stay >= 0 && stay < liquids &&
            tube.m_Liquids[static_cast<std::size_t>(stay)] != nullptr) {
            angle2 = TiltAngle(tube.m_Liquids[static_cast<std::size_t>(stay)]->transform()->position().xy(),
                               lipPos, isLeft);
        }
    }
    if (n >= c) {
        angle2 = 90.0f;
    }
    const float sign = isLeft ? 1.0f : -1.0f;
    if (top != nullptr) {
        top->transform()->SetLocalScale(isLeft ? Vector3{-1.0f, 1.0f, 1.0f} : Vector3::one());
    }
    for (int i = c - n; i <= c - 2; ++i) {
        if (i >= 0 && i < liquids) {
            ShowLayer(tube.m_Liquids[static_cast<std::size_t>(i)], false);
        }
    }

    Tube* self = &tube;
    engine::Sequence seq = engine::Tweens::NewSequence();
    engine::GameObject* owner = tube.gameObject();
    if (rect != nullptr) {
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
        const float a1 = sign * angle1;
        const float a2 = sign * angle2;
        seq.Insert(0.0f, rotate(rect->localRotation(), a1, t1, engine::Ease::Linear));
        seq.Insert(0.0f, move(rect->anchoredPosition(), destination, t1, engine::Ease::Linear));
        seq.Insert(t1, rotate(a1, a2, pour, split ? anim.rotatePourEase : engine::Ease::Linear));
        const float backAt = t1 + pour;
        if (!split) {
            seq.Insert(backAt, rotate(a2, 0.0f, anim.timeTubeReturn, engine::Ease::Linear));
            seq.Insert(backAt, move(destination, back, anim.timeTubeReturn, engine::Ease::Default));
        } else {
            seq.Insert(backAt, rotate(a2, 0.0f, anim.timeRotateBack, anim.rotateBackEase));
            const float moveAt = backAt + anim.timeRotateBack;
            const bool upper = game.isTubeGoBackUpperPos;
            // The flight back works on world positions: the pivot is the centre again by then.
            auto from = std::make_shared<Vector3>();
            seq.InsertCallback(moveAt, [self, rect, from, upper] {
                *from = rect->position();
                if (upper) {
                    const Vector3 c2{(from->x + self->m_StartPos.x) / 2.0f, self->m_ChoosePos.y,
                                     self->m_ChoosePos.z};
                    const Vector3 path[3] = {self->m_StartPos, *from, c2};
                    for (int i = 0; i < 3; ++i) {
                        platform::Log("path " + std::to_string(i) + ":" + Point(path[i]));
                    }
                }
            });
            seq.Insert(moveAt, engine::Tweens::To(
                                   [self, rect, from, upper](float t) {
                                       const Vector3 end = self->m_StartPos;
                                       if (upper) {
                                           const Vector3 c2{(from->x + end.x) / 2.0f, self->m_ChoosePos.y,
                                                            self->m_ChoosePos.z};
                                           rect->SetPosition(Bezier(*from, *from, c2, end, t));
                                       } else {
                                           rect->SetPosition(Vector3::LerpUnclamped(*from, end, t));
                                       }
                                   },
                                   0.0f, 1.0f, anim.timeTubeReturn)
                                   .SetEase(anim.moveBackEase)
                                   .SetTarget(owner));
        }
    }
    seq.OnUpdate([self, filltube, c, top] { self->UpdateLiquid(filltube, c, top); });

    for (engine::Text* label : tube.m_BlindLiquidTxt) {
        if (label != nullptr) {
            label->SetEnabled(false);
        }
    }
    if (game.isMultiTube) {
        filltube->AddLiquid(color, n);
    }
    engine::ObjectHandle<Tube> target(filltube);

    seq.InsertCallback(t1, [self, lip, top, target, color, n, pour, split, multi = game.isMultiTube] {
        if (lip != nullptr) {
            self->m_TubeTopPos = lip->position();
            if (top != nullptr) {
                top->transform()->SetPosition(self->m_TubeTopPos);
            }
            if (!split && self->waterStream != nullptr) {
                engine::RectTransform* stream = self->waterStream->transform();
                Tube::SetSizeDeltaY(stream,
                                    self->m_TubeDistance + self->m_TubeHeight / 2.0f - self->BottomPos());
                self->waterStream->SetColor(self->LayerColor(color));
                stream->SetPosition({self->m_TubeTopPos.x, self->m_TubeTopPos.y, 0.0f});
                self->ShowWaterStream(true);
            }
        }
        if (Tube* fill = target.Get()) {
            if (multi) {
                fill->LiquidInMulti(color, self->m_AnimData.timeLiquidOut, n);
            } else {
                fill->LiquidIn(color, self->m_AnimData.timeLiquidOut, n);
            }
        }
        EventController::RaiseEvent(EventList::Sound::POUR_WATER, EventParam(std::any(self), std::any(pour)));
    });
    seq.InsertCallback(t1 + pour, [self, n, split, rect] {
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
    seq.OnComplete([self, rect, endAnimAction] {
        for (engine::Text* label : self->m_BlindLiquidTxt) {
            if (label != nullptr) {
                label->SetEnabled(true);
            }
        }
        Tube::SetPivot(rect, Tube::DEFAULT_PIVOT);
        self->m_HasRestPos = false;
        self->SetAllWaterIdle(true);
        self->SetWaterEffect();
        self->ResetAllScale();
        self->SetActiveBubble(true);
        self->ResetColorLiquidInComing();
        self->UnlockBlind();
        if (endAnimAction) {
            endAnimAction();
        }
    });
    seq.SetTarget(owner);
    tube.m_LiquidOutTween = seq;
    tube.SetActiveBubble(false);
    filltube->SetColorLiquidInComing(color);
}

void TubePour::LiquidIn(Tube& tube, int liquidInColorId, float time, int countLiquidIn) {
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
            const float surface = self->m_LiquidFill->transform()->position().y;
            Tube::SetSizeDeltaY(stream, std::max(0.0f, self->tubeTop->position().y - surface) /
                                            std::max(0.01f, self->m_TubeRect->lossyScale().y));
            self->waterStream->SetColor(self->m_LiquidFill->color());
        }
    });
    tube.AddLiquid(liquidInColorId, n);
    if (!tube.GameData().isNewWaterIn) {
        StartSplash(tube);
    }
    seq.OnComplete([self, color] {
        self->m_LiquidInTween = {};
        self->UpdateBubbleFill();
        self->SetActiveEffectPour(false, color);
        if (DynamicWater2D* surface = self->DynamicWaterIn()) {
            surface->ResetMesh();
        }
        self->SetAllWaterIdle(true);
        self->SetWaterEffectTexture(self->m_LiquidFill, self->waterIdle);
        self->ResetAllScale();
        const std::vector<int> topFirst(self->m_ListColorId.rbegin(), self->m_ListColorId.rend());
        self->Init(self->m_MaxLiquidPerTube, self->liquidHeight, self->m_ColorData, topFirst, nullptr,
                   self->m_DynamicWaterIn, self->m_AnimData, self->m_Id, false, true);
        if (ITubeHost* host = ITubeHost::Current()) {
            host->RemoveTubeIn(self);
        }
        if (self->IsComplete()) {
            Confetti(*self);
        }
        StopSplash(*self);
    });
    seq.SetTarget(owner);
    tube.m_LiquidInTween = seq;
}

void TubePour::LiquidInMulti(Tube& tube, int liquidInColorId, float time, int countLiquidIn) {
    const Orlix::Game& game = tube.GameData();
    const bool split = game.isSplitItRight;
    const AnimationData& anim = tube.m_AnimData;
    const int n = countLiquidIn;
    const int c = tube.liquidCount();
    const float bottom = tube.BottomPos();
    const float lh = tube.liquidHeight;
    const engine::Color color = tube.LayerColor(liquidInColorId);
    tube.SetActiveEffectPour(true, color);
    tube.listColorTmp = tube.m_ListColorId;
    float duration = static_cast<float>(n) * time;
    const float end = bottom + static_cast<float>(c) * lh;
    bool delayed = false;
    float startY = bottom + static_cast<float>(c - n) * lh;
    auto clearBelow = [&](engine::RawImage* fill) {
        for (std::size_t i = 0; i + 1 < tube.m_Liquids.size(); ++i) {
            if (tube.m_Liquids[i + 1] == fill && tube.m_Liquids[i] != nullptr) {
                tube.m_Liquids[i]->SetTexture({});
            }
        }
    };
    if (tube.m_LiquidInTween.IsActive()) {
        platform::Log("pour multiple");
        platform::Log("endPos:" + std::to_string(end));
        const float remaining =
            std::max(0.0f, tube.m_LiquidInTween.Duration() - tube.m_LiquidInTween.Elapsed());
        duration = std::max(remaining, duration);
        if (tube.m_LiquidFill != nullptr) {
            startY = tube.m_LiquidFill->transform()->anchoredPosition().y;
            tube.SetWaterEffectTexture(tube.m_LiquidFill, tube.waterIn);
            clearBelow(tube.m_LiquidFill);
        }
        tube.m_LiquidInTween.Kill(false);
        if (ITubeHost* host = ITubeHost::Current()) {
            host->RemoveTubeIn(&tube);
        }
    } else {
        if (tube.m_TubeRect != nullptr) {
            tube.m_TubeRect->SetAsLastSibling();
        }
        if (tube.waterStreamFade != nullptr) {
            engine::RectTransform* fade = tube.waterStreamFade->transform();
            Tube::SetSizeDeltaY(fade, fade->anchoredPosition().y - startY);
        }
        const int slot = c - n;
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
            clearBelow(fill);
        }
        if (tube.m_WaterInBG != nullptr) {
            tube.m_WaterInBG->SetColor(Tube::GetWaterInBGColor(color));
            tube.m_WaterInBG->transform()->SetAnchoredPosition({0.0f, startY});
        }
        if (tube.rectPourEffect != nullptr) {
            tube.rectPourEffect->SetAnchoredPosition({0.0f, startY - Tube::RECT_POUR_MINUS});
        }
        delayed = true;
    }
    tube.ShowSecondWaterLayer(true);
    if (split && tube.waterStreamFade != nullptr) {
        tube.waterStreamFade->SetColor(color);
    }
    const engine::Ease ease = split ? anim.liquidInEase : engine::Ease::Linear;
    float t0 = 0.0f;
    if (split && delayed) {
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
            seq.Insert(t0, engine::Tweens::To([fade](float h) { Tube::SetSizeDeltaY(fade, h); },
                                              fade->sizeDelta().y + 50.0f,
                                              fade->anchoredPosition().y - end + 50.0f, duration)
                               .SetEase(ease)
                               .SetTarget(owner));
        }
    }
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
    seq.Insert(t0, engine::Tweens::To(
                       [waveHandle](float h) {
                           if (GenerateWave* w = waveHandle.Get()) {
                               w->waveHeight = h;
                           }
                       },
                       0.5f, 0.0f, duration)
                       .SetEase(engine::Ease::InExpo)
                       .SetTarget(owner));
    StartSplash(tube);
    seq.OnComplete([self, color] {
        self->m_LiquidInTween = {};
        self->SetActiveEffectPour(false, color);
        self->ShowSecondWaterLayer(false);
        if (self->GameData().isWaterSplashOnPouring && self->m_PsWaterEnd != nullptr) {
            self->m_PsWaterEnd->Play();
        }
        if (DynamicWater2D* surface = self->DynamicWaterIn()) {
            surface->ResetMesh();
        }
        self->SetAllWaterIdle(true);
        self->SetWaterEffectTexture(self->m_LiquidFill, self->waterIdle);
        self->ResetAllScale();
        const std::vector<int> arrived = self->listColorTmp;
        const std::vector<int> topFirst(arrived.rbegin(), arrived.rend());
        self->Init(self->m_MaxLiquidPerTube, self->liquidHeight, self->m_ColorData, topFirst, nullptr,
                   self->m_DynamicWaterIn, self->m_AnimData, self->m_Id, false, false);
        ITubeHost* host = ITubeHost::Current();
        if (host != nullptr) {
            host->RemoveTubeIn(self);
        }
        if (self->IsCompleteAfterAnim(static_cast<int>(arrived.size()))) {
            Confetti(*self);
            Pool::Get<Orlix::PlayerSecret>()->Haptic();
            self->UnlockAllBlind();
        }
        if (self->GameData().isHaveAddTubeSuggest && host != nullptr) {
            if (GamePlayGroup* group = Pool::Get<GamePlayGroup>();
                group != nullptr && group->CheckNoMoreMove()) {
                host->ShowAddTubeSuggestNoMove();
            }
        }
        StopSplash(*self);
    });
    seq.SetTarget(owner);
    tube.m_LiquidInTween = seq;
}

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
    if (c > 1 && c - 2 < static_cast<int>(tube.m_Liquids.size())) {
        tube.SetWaterEffectTexture(tube.m_Liquids[static_cast<std::size_t>(c - 2)], tube.waterOut);
    }
}

void TubePour::LiquidInWaterBall2(Tube& tube, engine::Image* waterBall, int liquidInColorId,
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
        rect->SetAnchoredPosition(
            {0.0f, tube.BottomPos() + static_cast<float>(slot + 1) * tube.liquidHeight});
        dropY = rect->position().y;
        ShowLayer(layer, false);
    } else if (tube.tubeBot != nullptr) {
        dropY = tube.tubeBot->position().y;
    }
    tube.SetAllWaterIdle(false);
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
        seq.AppendInterval(0.3f);
    }
    if (!isReturn) {
        tube.AddLiquid(liquidInColorId, 1);
    }
    Tube* self = &tube;
    seq.OnComplete([self, layer, ballHandle, onComplete] {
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

void TubePour::Confetti(Tube& tube) {
    GamePlayGroup* group = Pool::Get<GamePlayGroup>();
    engine::ParticleEmitter* burst = group != nullptr ? group->confettiDirection.Get() : nullptr;
    ConfettiDirection* confetti = burst != nullptr ? burst->gameObject()->GetComponentInParent<ConfettiDirection>()
                                                   : nullptr;
    if (confetti != nullptr && tube.tubeBot != nullptr) {
        confetti->StartEffect(tube.tubeBot->position());
    }
}

void TubePour::StartSplash(Tube& tube) {
    StopSplash(tube);
    if (tube.DynamicWaterIn() == nullptr || tube.gameObject() == nullptr || !tube.isActiveAndEnabled()) {
        return;
    }
    tube.m_SplashLiquidCorou = tube.StartRoutine(SplashRoutine(tube.m_DynamicWaterInHandle));
}

void TubePour::StopSplash(Tube& tube) {
    if (tube.m_SplashLiquidCorou) {
        tube.StopRoutine(tube.m_SplashLiquidCorou);
        tube.m_SplashLiquidCorou = {};
    }
}

engine::Routine TubePour::SplashRoutine(engine::ObjectHandle<DynamicWater2D> water) {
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
