#include "gameplay/Tube.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/Pool.h"
#include "gameplay/Game.h"
#include "gameplay/TubeRules.h"
#include "platform/Log.h"

namespace Orlix {

Tube::Tube(const Tube& other) : Cloneable(other), liquidHeight(other.liquidHeight) {}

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
    m_MaxLiquidPerTube = std::max(0, maxLiquidPerTube);
    m_Id = id;
    liquidHeight = liquidHeight_;
    if (&colorData != &m_ColorData) {
        m_ColorData = colorData;
    }
    if (&animData != &m_AnimData) {
        m_AnimData = animData;
    }
    m_DynamicWaterIn = dynamicWaterIn;

    // New layer drawings: the cover is tinted with the hidden-layer colour but stays invisible
    // until InitBlind hides the layer.
    while (static_cast<int>(m_Layers.size()) < m_MaxLiquidPerTube) {
        TubeLayer layer;
        layer.coverColor = m_ColorData.blindColor.WithAlpha(0.0f);
        m_Layers.push_back(layer);
    }

    if (isNeedResetColorId) {
        std::size_t count = colorIDs.size();
        if (count > static_cast<std::size_t>(m_MaxLiquidPerTube)) {
            platform::LogWarning("Tube " + std::to_string(id) + ": " + std::to_string(count) +
                                 " layers for a capacity of " + std::to_string(m_MaxLiquidPerTube) +
                                 "; the top ones are dropped");
            count = static_cast<std::size_t>(m_MaxLiquidPerTube);
        }
        // colorIDs is top first: its last element becomes the bottom layer.
        m_ListColorId.assign(colorIDs.rbegin(), colorIDs.rbegin() + static_cast<std::ptrdiff_t>(count));
    }

    ResetColorLiquidInComing();

    if (isFirstInit) {
        m_IsMinorTube = false;
        m_LevelTubeSize = m_MaxLiquidPerTube;
        InitBlind();
    }
}

void Tube::ResetColorLiquidInComing() {
    m_ColorLiquidInComing = m_ListColorId.empty() ? -1 : m_ListColorId.back();
}

bool Tube::IsCanTakeLiquid(int liquidColorId) const {
    if (IsTubeFull()) {
        return false;
    }
    return m_ColorLiquidInComing == -1 || liquidColorId == m_ColorLiquidInComing;
}

int Tube::CompletionSize() const {
    return GameData().isHaveMinorTube ? m_LevelTubeSize : m_MaxLiquidPerTube;
}

bool Tube::IsComplete() const {
    return TubeRules::IsComplete(m_ListColorId, CompletionSize());
}

bool Tube::IsCompleteAfterAnim(int currentLiquidCount) const {
    return TubeRules::IsComplete(m_ListColorId, currentLiquidCount, CompletionSize());
}

int Tube::CountLiquidOut(const Tube& fillTube) {
    const Orlix::Game& game = GameData();
    if (!game.isPourAllWater) {
        m_CountLiquidOut = 1;
        return m_CountLiquidOut;
    }
    int count = TubeRules::TopRun(m_ListColorId);
    // In multi-pour mode the target's count already holds the layers still on their way.
    count = std::min(count, fillTube.maxLiquidPerTube() - fillTube.liquidCount());
    if (game.IsBlindMode()) {
        count = std::min(count, liquidCount() - m_CountBlindColor);
    }
    m_CountLiquidOut = std::max(0, count);
    return m_CountLiquidOut;
}

void Tube::AddLiquid(int liquidInColorId, int countLiquidIn) {
    for (int i = 0; i < countLiquidIn; ++i) {
        m_ListColorId.push_back(liquidInColorId);
    }
}

void Tube::RemoveTopLiquid() {
    if (!m_ListColorId.empty()) {
        m_ListColorId.pop_back();
    }
}

TubeUndoData Tube::GetTubeData() const {
    return TubeUndoData{m_Id, std::vector<int>(m_ListColorId.rbegin(), m_ListColorId.rend())};
}

void Tube::SetUndoData(const TubeUndoData& tubeData) {
    Init(m_MaxLiquidPerTube, liquidHeight, m_ColorData, tubeData.colors, nullptr, m_DynamicWaterIn,
         m_AnimData, m_Id, false, true);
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
    if (!IsBlindMode()) {
        return;
    }
    // An empty tube gets -1 and hides nothing; the top layer is never hidden.
    m_CountBlindColor = liquidCount() - 1;
    const engine::Color cover = m_ColorData.blindColor;
    for (int i = 0; i < m_CountBlindColor && i < static_cast<int>(m_Layers.size()); ++i) {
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
    if (!IsBlindMode() || m_CountBlindColor < 1 || liquidCount() > m_CountBlindColor) {
        return;
    }
    // Covers above the remaining layers hide nothing any more: drop them so the reveal starts at the
    // real top (only a move that ignores hidden layers can leave the count above the layers).
    while (m_CountBlindColor > liquidCount()) {
        --m_CountBlindColor;
        FadeOutCover(m_CountBlindColor);
    }
    const int run = TubeRules::TopRun(m_ListColorId);
    int reveal = GameData().blindMode == 1 ? 1 : run;
    reveal = std::min(reveal, m_CountBlindColor);
    for (int n = 0; n < reveal; ++n) {
        --m_CountBlindColor;
        FadeOutCover(m_CountBlindColor);
    }
}

void Tube::UnlockAllBlind() {
    for (int i = m_CountBlindColor - 1; i >= 0; --i) {
        FadeOutCover(i);
    }
    m_CountBlindColor = 0;
}

void Tube::SetMinorTube(int size) {
    m_IsMinorTube = true;
    m_MaxLiquidPerTube = std::max(0, size);
    // The skin is reapplied for the new size by the drawing, and layer drawings grow to match.
    while (static_cast<int>(m_Layers.size()) < m_MaxLiquidPerTube) {
        TubeLayer layer;
        layer.coverColor = m_ColorData.blindColor.WithAlpha(0.0f);
        m_Layers.push_back(layer);
    }
}

}  // namespace Orlix
