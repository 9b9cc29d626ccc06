#include "gameplay/Tube.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/TubeRules.h"
#include "config/Game.h"
#include "effects/DynamicWater2D.h"
#include "effects/GenerateWave.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/Pool.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/TubeClip.h"
#include "gameplay/TubeFill.h"
#include "gameplay/TubeImage.h"
#include "gameplay/TubePour.h"
#include "gameplay/TubePrefab.h"
#include "gameplay/TubeSkinning.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"
#include "shop/CosmeticsArt.h"
#include "shop/GameResources.h"

namespace Orlix {

Tube::Tube(const Tube& other)
    : Cloneable(other),
      liquidHeight(other.liquidHeight),
      liquidTemplate(other.liquidTemplate),
      waterOut(other.waterOut),
      waterIn(other.waterIn),
      waterIdle(other.waterIdle) {}

const Orlix::Game& Tube::GameData() const {
    return m_GameData ? *m_GameData : *Pool::Get<Orlix::Game>();
}

bool Tube::IsBlindMode() const {
    return GameData().IsBlindMode();
}

void Tube::Init(int maxLiquidPerTube, float liquidHeight_, const ColorData& colorData,
                const std::vector<int>& colorIDs, DynamicWater2D* dynamicWaterOut,
                DynamicWater2D* dynamicWaterIn, const AnimationData& animData, int id, bool isFirstInit,
                bool isNeedResetColorId) {
    (void)dynamicWaterOut;
    m_GameData = Pool::GetShared<Orlix::Game>();
    if (m_TubeRect == nullptr || liquidParent == nullptr) {
        BindParts();
    }
    ClearAllAnim();
    m_Model.SetCapacity(maxLiquidPerTube);
    m_Model.SetId(id);
    liquidHeight = liquidHeight_;
    if (&colorData != &m_ColorData) {
        m_ColorData = colorData;
    }
    if (&animData != &m_AnimData) {
        m_AnimData = animData;
    }
    m_DynamicWaterIn = dynamicWaterIn;
    m_DynamicWaterInHandle = engine::ObjectHandle<DynamicWater2D>(dynamicWaterIn);
    if (waterStreamFade != nullptr) {
        m_WaterStreamFadeRect = waterStreamFade->transform();
        m_WaterStreamHeight = m_WaterStreamFadeRect->sizeDelta().y;
    }
    PlaceLipCorners();
    if (m_TubeRect != nullptr) {
        m_TubeHeight = m_TubeRect->size().y;
    }

    // New layer drawings: the cover is tinted with the hidden-layer colour but stays invisible
    // until InitBlind hides the layer.
    while (static_cast<int>(m_Layers.size()) < m_Model.Capacity()) {
        TubeLayer layer;
        layer.coverColor = m_ColorData.blindColor.WithAlpha(0.0f);
        m_Layers.push_back(layer);
    }
    while (static_cast<int>(m_Liquids.size()) < m_Model.Capacity() && MakeLayerObject()) {
    }

    std::vector<int> topFirst = colorIDs;
    if (topFirst.size() > static_cast<std::size_t>(m_Model.Capacity())) {
        platform::LogWarning("Tube " + std::to_string(id) + ": " + std::to_string(topFirst.size()) +
                             " layers for a capacity of " + std::to_string(m_Model.Capacity()) +
                             "; the top ones are dropped");
        topFirst.erase(topFirst.begin(), topFirst.end() - m_Model.Capacity());
    }
    if (isNeedResetColorId) {
        // topFirst's last element becomes the bottom layer.
        m_Model.SetLayersTopFirst(topFirst);
    }
    LayoutLayers(topFirst);
    for (engine::Text* label : m_BlindLiquidTxt) {
        SetSizeDeltaY(label->transform(), liquidHeight);
    }

    ShowWaterStream(false);
    SetWaterEffect();
    UpdateBubbleFill();
    RandomBubblePosX();
    SetActiveBubble(true);
    if (tubeBtn != nullptr) {
        tubeBtn->SetEnabled(true);
    }
    if (GamePlayGroup* group = Pool::Get<GamePlayGroup>()) {
        engine::GameObject* wave = group->newWaterIn.Get();
        m_NewWaterIn = wave != nullptr ? wave->GetComponent<GenerateWave>() : nullptr;
    }
    ShowSecondWaterLayer(false);
    ResetAllScale();

    ResetColorLiquidInComing();

    if (isFirstInit) {
        m_Model.ResetMinorTube();
        InitBlind();
    }
    ApplyCoverColors();
}

void Tube::ResetColorLiquidInComing() {
    m_Model.ResetColorInComing();
}

bool Tube::IsCanTakeLiquid(int liquidColorId) const {
    return m_Model.IsCanTake(liquidColorId);
}

int Tube::CompletionSize() const {
    return m_Model.CompletionSize(GameData());
}

bool Tube::IsComplete() const {
    return m_Model.IsComplete(GameData());
}

bool Tube::IsCompleteAfterAnim(int currentLiquidCount) const {
    return m_Model.IsCompleteAfterAnim(currentLiquidCount, GameData());
}

int Tube::CountLiquidOut(const Tube& fillTube) {
    return m_Model.CountOut(fillTube.m_Model, GameData());
}

void Tube::AddLiquid(int liquidInColorId, int countLiquidIn) {
    m_Model.Add(liquidInColorId, countLiquidIn);
}

void Tube::RemoveTopLiquid() {
    m_Model.RemoveTop();
}

TubeUndoData Tube::GetTubeData() const {
    return m_Model.UndoData();
}

void Tube::SetUndoData(const TubeUndoData& tubeData) {
    Init(m_Model.Capacity(), liquidHeight, m_ColorData, tubeData.colors, nullptr, m_DynamicWaterIn,
         m_AnimData, m_Model.Id(), false, true);
}

void Tube::KillCoverTweens() {
    for (auto& tween : m_ListBlurLiquidTween) {
        tween.Kill(false);
    }
    for (auto& tween : m_ListBlurTxtTween) {
        tween.Kill(false);
    }
    m_ListBlurLiquidTween.clear();
    m_ListBlurTxtTween.clear();
}

void Tube::InitBlind() {
    KillCoverTweens();
    for (TubeLayer& layer : m_Layers) {
        layer.coverColor = engine::Color::white().WithAlpha(0.0f);
        layer.labelColor = engine::Color::white().WithAlpha(0.0f);
    }
    m_Model.HideLayers(GameData());
    if (!IsBlindMode()) {
        return;
    }
    // An empty tube hides nothing; the top layer is never hidden.
    const engine::Color cover = m_ColorData.blindColor;
    for (int i = 0; i < m_Model.HiddenCount() && i < static_cast<int>(m_Layers.size()); ++i) {
        m_Layers[static_cast<std::size_t>(i)].coverColor = cover;
        m_Layers[static_cast<std::size_t>(i)].labelColor = engine::Color::white();
    }
}

void Tube::FadeOutCover(int index) {
    if (index < 0 || index >= static_cast<int>(m_Layers.size())) {
        return;
    }
    TubeLayer& layer = m_Layers[static_cast<std::size_t>(index)];
    const engine::Color cover = layer.coverColor;
    const engine::Color label = layer.labelColor;
    if (engine::Engine::Current() == nullptr || gameObject() == nullptr) {
        // No frame loop to run a fade: show the end state at once.
        layer.coverColor = cover.WithAlpha(0.0f);
        layer.labelColor = label.WithAlpha(0.0f);
        return;
    }
    // The tweens are bound to the tube's object, so they never outlive this tube.
    const auto i = static_cast<std::size_t>(index);
    m_ListBlurLiquidTween.push_back(
        engine::Tweens::To([this, i](engine::Color c) { m_Layers[i].coverColor = c; }, cover,
                           cover.WithAlpha(0.0f), BLIND_REVEAL_TIME)
            .SetTarget(gameObject()));
    m_ListBlurTxtTween.push_back(
        engine::Tweens::To([this, i](engine::Color c) { m_Layers[i].labelColor = c; }, label,
                           label.WithAlpha(0.0f), BLIND_REVEAL_TIME)
            .SetTarget(gameObject()));
}

void Tube::UnlockBlind() {
    for (int index : m_Model.Reveal(GameData())) {
        FadeOutCover(index);
    }
}

void Tube::UnlockAllBlind() {
    for (int index : m_Model.RevealAll()) {
        FadeOutCover(index);
    }
}

void Tube::SetMinorTube(int size) {
    m_Model.SetMinorTube(size);
    while (static_cast<int>(m_Layers.size()) < m_Model.Capacity()) {
        TubeLayer layer;
        layer.coverColor = m_ColorData.blindColor.WithAlpha(0.0f);
        m_Layers.push_back(layer);
    }
    // A drawn tube takes the player's skin again at its new height; the rebuild keeps the layers.
    if (m_TubeRect != nullptr) {
        const Orlix::PlayerSecret& player = *Pool::Get<Orlix::PlayerSecret>();
        SetTubeSkin(player.currentTubeType, m_Model.Capacity(), player.isInBonusLevel);
        SetScaleTube(player.currentTubeType);
    }
}

}  // namespace Orlix

// ---- Presentation --------------------------------------------------------------------------------

namespace Orlix {

namespace {

void SetShown(engine::Component* part, bool shown) {
    if (part != nullptr && part->gameObject() != nullptr) {
        part->gameObject()->SetActive(shown);
    }
}

// Frames per second of the animated surface textures.
constexpr float kTextureFps = 12.0f;

}  // namespace

void Tube::Awake() {
    BindParts();
}

void Tube::BindParts() {
    TubeSkinning::Bind(*this);
}

bool Tube::MakeLayerObject() {
    return TubeSkinning::MakeLayerObject(*this);
}

void Tube::PlaceLipCorners() {
    TubeSkinning::PlaceLipCorners(*this);
}

void Tube::SetTubeSkin(int index, int tubeSize, bool useFull) {
    TubeSkinning::ApplySkin(*this, index, tubeSize, useFull);
}

float Tube::BoardLiquidHeight(int tubeSkin, int bonusTubeSize, bool isInBonusLevel) {
    return TubeSkinning::BoardLiquidHeight(tubeSkin, bonusTubeSize, isInBonusLevel);
}

std::pair<float, float> Tube::ScaleForSkin(int index, int numberTube) {
    return TubeSkinning::ScaleForSkin(index, numberTube);
}

engine::Color Tube::GetWaterInBGColor(engine::Color sourceColor) {
    return TubeSkinning::WaterInBGColor(sourceColor);
}

DynamicWater2D* Tube::DynamicWaterIn() const {
    return m_DynamicWaterInHandle.Get();
}

float Tube::BottomPos() const {
    return tubeBot != nullptr ? tubeBot->anchoredPosition().y : 0.0f;
}

float Tube::TopPos() const {
    return tubeTop != nullptr ? tubeTop->anchoredPosition().y : 0.0f;
}

engine::RectTransform* Tube::TubeRect() const {
    return m_TubeRect;
}

engine::Color Tube::LayerColor(int colorId) const {
    return m_ColorData.GetColor(colorId, GameData().isColorNightV1);
}

void Tube::LayoutLayers(const std::vector<int>& topFirst) {
    TubeSkinning::Layout(*this, topFirst);
}

void Tube::ApplyCoverColors() {
    const std::size_t n = std::min(m_Layers.size(), m_LiquidBlurs.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (m_LiquidBlurs[i] != nullptr) {
            m_LiquidBlurs[i]->SetColor(m_Layers[i].coverColor);
        }
        if (i < m_BlindLiquidTxt.size() && m_BlindLiquidTxt[i] != nullptr) {
            m_BlindLiquidTxt[i]->SetColor(m_Layers[i].labelColor);
        }
    }
}

void Tube::LateUpdate() {
    ApplyCoverColors();
    AnimateTextures();
}

void Tube::AnimateTextures() {
    const int frame = static_cast<int>(engine::Time::timeAsDouble() * kTextureFps);
    for (engine::RawImage* layer : m_Liquids) {
        if (layer != nullptr && !layer->texture().empty()) {
            engine::SpriteRef texture = layer->texture();
            texture.index = frame % CosmeticsArt::kSurfaceFrames;
            layer->SetTexture(texture);
        }
    }
    if (bubbleRawImage != nullptr) {
        // Bubbles rise: the texture scrolls down through its window.
        const float v = static_cast<float>(std::fmod(engine::Time::timeAsDouble() * 0.25, 0.5));
        bubbleRawImage->SetUvRect({0.0f, 0.5f - v, 1.0f, 1.0f - v});
    }
}

void Tube::SetScaleTube(int index) {
    const Orlix::Game& game = GameData();
    SetScaleTube(index, game.currentLevel ? game.currentLevel->numberTube : 0);
}

void Tube::SetScaleTube(int index, int numberTube) {
    const auto [tubeScale, streamScale] = ScaleForSkin(index, numberTube);
    if (m_TubeRect != nullptr) {
        m_TubeRect->SetLocalScale({tubeScale, tubeScale, tubeScale});
    }
    for (engine::Image* stream : {waterStream, waterStreamFade}) {
        if (stream != nullptr) {
            stream->transform()->SetLocalScale({streamScale, streamScale, streamScale});
        }
    }
}

void Tube::ClearAllAnim() {
    m_LiquidOutTween.Kill(true);
    m_LiquidInTween.Kill(true);
    m_TweenTubeRect.Kill(true);
    m_LiquidInTweenWaterBall.Kill(true);
}

void Tube::SetWaterEffect() {
    if (m_Model.Layers().empty()) {
        return;
    }
    SetAllWaterIdle(true);
    if (!m_Liquids.empty()) {
        const std::size_t top = std::min(m_Model.Layers().size(), m_Liquids.size()) - 1;
        SetWaterEffectTexture(m_Liquids[top], waterIdle);
    }
}

void Tube::ResetWaterEffect() {
    SetAllWaterIdle(false);
}

void Tube::SetWaterEffectTexture(engine::RawImage* image, const engine::SpriteRef& texture) {
    if (image == nullptr) {
        return;
    }
    if (texture == waterIdle && !GameData().isHaveIdleAnimation) {
        image->SetTexture({});
        return;
    }
    image->SetTexture(texture);
}

void Tube::SetAllWaterIdle(bool isActive) {
    const Orlix::Game& game = GameData();
    const int count = std::min(liquidCount(), static_cast<int>(m_Liquids.size()));
    for (int i = static_cast<int>(m_Liquids.size()) - 1; i >= 0; --i) {
        engine::RawImage* layer = m_Liquids[static_cast<std::size_t>(i)];
        bool resting = false;
        if (isActive && game.isHaveIdleAnimationAllLayer && i < count) {
            resting = i == count - 1 || m_Model.Layers()[static_cast<std::size_t>(i)] !=
                                            m_Model.Layers()[static_cast<std::size_t>(i + 1)];
        }
        if (layer == nullptr) {
            continue;
        }
        if (resting) {
            SetWaterEffectTexture(layer, waterIdle);
        } else {
            layer->SetTexture({});
        }
    }
}

void Tube::ShowWaterStream(bool isShow) {
    const bool split = GameData().isSplitItRight;
    SetShown(waterStream, isShow && !split);
    SetShown(waterStreamFade, isShow && split);
}

void Tube::ShowSecondWaterLayer(bool isShow) {
    SetShown(m_WaterInBG, isShow && GameData().isTwoWaterLayer);
}

void Tube::SetActiveBubble(bool isActive) {
    SetShown(bubbleMaskImage, isActive && GameData().isHaveBubbleTube);
}

void Tube::UpdateBubbleFill() {
    if (bubbleMaskImage == nullptr) {
        return;
    }
    const float fill =
        m_Model.Layers().empty() ? 0.0f : static_cast<float>(liquidCount() - 1) * 0.216f + 0.221f;
    bubbleMaskImage->SetFillAmount(fill);
    // The mask clips to its rectangle: it grows with the fill from the inner bottom.
    const int capacity = std::max(1, m_Model.Capacity());
    const float full =
        static_cast<float>(capacity) * liquidHeight / (static_cast<float>(capacity - 1) * 0.216f + 0.221f);
    bubbleMaskImage->transform()->SetAnchoredPosition({0.0f, BottomPos()});
    SetSizeDeltaY(bubbleMaskImage->transform(), bubbleMaskImage->fillAmount() * full);
}

void Tube::RandomBubblePosX() {
    if (bubbleRawImage == nullptr) {
        return;
    }
    engine::RectTransform* rect = bubbleRawImage->transform();
    rect->SetAnchoredPosition({engine::Random::Range(-50.0f, 50.0f), rect->anchoredPosition().y});
}

void Tube::SetActiveEffectPour(bool isActive, engine::Color waterColor) {
    const Orlix::Game& game = GameData();
    auto run = [&](engine::ParticleEmitter* emitter, bool on) {
        if (emitter == nullptr) {
            return;
        }
        emitter->SetLoop(on);
        if (on) {
            emitter->Play();
        } else {
            emitter->Stop();
        }
    };
    run(m_PsWater, isActive && game.isWaterSplashOnPouring);
    run(m_PsBubble, isActive && game.isSurfaceBubbleOnPouring);
    for (engine::ParticleEmitter* emitter : {m_PsWater, m_PsWaterEnd}) {
        if (emitter != nullptr) {
            emitter->SetStartColor(waterColor);
        }
    }
}

void Tube::ResetAllScale() {
    for (engine::RawImage* layer : m_Liquids) {
        if (layer != nullptr) {
            layer->transform()->SetLocalScale(engine::Vector3::one());
        }
    }
}

void Tube::UpdateLiquid(Tube* fillBotlle, int count, engine::RawImage* topLiquid) {
    (void)fillBotlle;
    (void)topLiquid;
    const float counter = m_TubeRect != nullptr ? -m_TubeRect->localRotation() : 0.0f;
    const int n = std::min(count, static_cast<int>(m_Liquids.size()));
    for (int i = 0; i < n; ++i) {
        if (engine::RawImage* layer = m_Liquids[static_cast<std::size_t>(i)]) {
            layer->transform()->SetLocalRotation(counter);
        }
    }
    for (engine::Image* stream : {waterStream, waterStreamFade}) {
        if (stream != nullptr) {
            stream->transform()->SetLocalRotation(counter);
        }
    }
    UpdateBubbleFill();
}

void Tube::SetPivot(engine::RectTransform* rect, engine::Vector2 pivot) {
    if (rect != nullptr) {
        rect->SetPivotKeepRect(pivot);
    }
}

engine::Vector2 Tube::GetAnchorPos(engine::Vector2 pivot) const {
    if (m_TubeRect == nullptr) {
        return {};
    }
    const engine::Vector2 size = m_TubeRect->sizeDelta();
    const engine::Vector2 at = m_TubeRect->anchoredPosition();
    return {at.x + (pivot.x - 0.5f) * size.x, at.y + (pivot.y - 0.5f) * size.y};
}

void Tube::SetAnchorPos(engine::Vector2 anchorPos) {
    if (m_TubeRect != nullptr) {
        m_TubeRect->SetAnchoredPosition(anchorPos);
    }
}

void Tube::SetSizeDeltaY(engine::RectTransform* rect, float y) {
    if (rect != nullptr) {
        rect->SetSizeDelta({rect->sizeDelta().x, y});
    }
}

void Tube::HighLightTube(bool isHighLight) {
    if (tubeImage != nullptr) {
        tubeImage->HighlightTube(isHighLight);
    }
}

// ---- Animation (TubePour) --------------------------------------------------------------------------

void Tube::AnimChoosetube(std::function<void()> afterDoneAction) {
    TubePour::AnimChoosetube(*this, std::move(afterDoneAction));
}

void Tube::ReturnTube(bool isImmediate, std::function<void()> onComplete) {
    TubePour::ReturnTube(*this, isImmediate, std::move(onComplete));
}

void Tube::LiquidOut(bool isLeft, Tube* filltube, std::function<void()> endAnimAction) {
    TubePour::LiquidOut(*this, isLeft, filltube, std::move(endAnimAction));
}

void Tube::LiquidIn(int liquidInColorId, float time, int countLiquidIn) {
    TubeFill::LiquidIn(*this, liquidInColorId, time, countLiquidIn);
}

void Tube::LiquidInMulti(int liquidInColorId, float time, int countLiquidIn) {
    TubeFill::LiquidInMulti(*this, liquidInColorId, time, countLiquidIn);
}

void Tube::AnimChooseTubeWaterBall(engine::Image* waterBall, std::function<void()> endAnimAction) {
    TubePour::AnimChooseTubeWaterBall(*this, waterBall, std::move(endAnimAction));
}

void Tube::LiquidInWaterBall2(engine::Image* waterBall, int liquidInColorId, std::function<void()> onComplete,
                              bool isReturn) {
    TubeFill::LiquidInWaterBall2(*this, waterBall, liquidInColorId, std::move(onComplete), isReturn);
}

void Tube::ReturnBallImmediate(int colorId) {
    TubePour::ReturnBallImmediate(*this, colorId);
}

}  // namespace Orlix
