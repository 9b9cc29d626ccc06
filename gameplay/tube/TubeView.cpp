/*
 * Draws one tube from its model: places and colours the layer pictures, picks their textures, and
 * switches the stream, bubbles and covers. Show lays everything out, and during a pour
 * UpdateLiquid keeps the surfaces level while the tube turns. Pictures, labels and cover records
 * share one index, counted from the bottom. Cover colours take two steps: CoverHiddenLayers and
 * the fades write them into the view's own m_Layers records, and ApplyCoverColors copies them to
 * the pictures. Most parts may be missing, in which case their step is skipped.
 */
#include "gameplay/tube/TubeView.h"

#include <algorithm>
#include <cmath>

#include "config/Game.h"
#include "effects/GenerateWave.h"
#include "engine/core/Behaviour.h"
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
#include "gameplay/TubeImage.h"
#include "gameplay/TubeMetrics.h"
#include "gameplay/tube/TubeModel.h"
#include "gameplay/tube/TubeParts.h"
#include "gameplay/tube/TubeSetup.h"
#include "shop/CosmeticsArt.h"

namespace Orlix {

using TubeParts::SetShown;

namespace {

// Frames per second of the animated surface textures.
constexpr float kTextureFps = 12.0f;

}  // namespace

TubeView::TubeView(engine::Behaviour& owner, const TubeModel& model, const TubeSetup& setup)
    : m_Owner(owner), m_Model(model), m_Setup(setup) {}

// Takes just the designer's layer height, template and textures. The picture lists and cover
// records are not copied, so the new view does not draw on the designer's parts.
TubeView::TubeView(const TubeView& designer, engine::Behaviour& owner, const TubeModel& model,
                   const TubeSetup& setup)
    : liquidHeight(designer.liquidHeight),
      liquidTemplate(designer.liquidTemplate),
      waterOut(designer.waterOut),
      waterIn(designer.waterIn),
      waterIdle(designer.waterIdle),
      m_Owner(owner),
      m_Model(model),
      m_Setup(setup) {}

// The model must already hold the same layers as `topFirst`: the layout reads the argument, while
// the water effect and the bubble fill read the model.
void TubeView::Show(const std::vector<int>& topFirst) {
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
        // The wave object is reached through a handle and may be gone, which leaves m_NewWaterIn
        // null.
        engine::GameObject* wave = group->newWaterIn.Get();
        m_NewWaterIn = wave != nullptr ? wave->GetComponent<GenerateWave>() : nullptr;
    }
    ShowSecondWaterLayer(false);
    ResetAllScale();
}

// Answers nullptr outside the list, so callers can pass Count() - 1 for an empty tube or an index
// beyond the pictures.
engine::RawImage* TubeView::Layer(int index) const {
    return index >= 0 && index < static_cast<int>(m_Liquids.size())
               ? m_Liquids[static_cast<std::size_t>(index)]
               : nullptr;
}

void TubeView::EnableBlindLabels(bool enabled) {
    for (engine::Text* label : m_BlindLiquidTxt) {
        if (label != nullptr) {
            label->SetEnabled(enabled);
        }
    }
}

// Pictures run bottom first and `topFirst` the other way, so picture i takes colour count - 1 - i:
// with 3 layers, picture 0 takes entry 2. Pictures above the count are hidden but still sized for
// later use.
void TubeView::LayoutLayers(const std::vector<int>& topFirst) {
    const int count = static_cast<int>(topFirst.size());
    const engine::Vector2 tubeSize =
        m_TubeRect != nullptr ? m_TubeRect->sizeDelta() : engine::Vector2{kTubeWidth, kTubeHeight};
    // Covers span the widest inside of the glass (the mask), not just the mouth.
    const float innerWidth = maskImage != nullptr ? maskImage->transform()->sizeDelta().x
                                                  : (m_tubeWidthIn > 0.0f ? m_tubeWidthIn : tubeSize.x);
    for (int i = 0; i < static_cast<int>(m_Liquids.size()); ++i) {
        engine::RawImage* layer = m_Liquids[static_cast<std::size_t>(i)];
        if (layer == nullptr) {
            continue;
        }
        engine::RectTransform* rect = layer->transform();
        // Tall and wide enough to fill the glass below its top edge at any tilt.
        rect->SetSizeDelta({tubeSize.y * 2.4f, tubeSize.y * 2.0f});
        engine::GameObject* object = layer->gameObject();
        // The first two children are sized to one layer inside the glass, since the picture itself
        // is far larger than its layer.
        for (int c = 0; c < 2 && c < object->childCount(); ++c) {
            object->GetChild(c)->transform()->SetSizeDelta({innerWidth, liquidHeight});
        }
        if (i < static_cast<int>(m_BlindLiquidTxt.size()) && m_BlindLiquidTxt[static_cast<std::size_t>(i)]) {
            // Follows the layer height within limits: 90 gives 54, while 30 would give 18 and is
            // raised to 24.
            m_BlindLiquidTxt[static_cast<std::size_t>(i)]->SetFontSize(
                std::clamp(liquidHeight * 0.6f, 24.0f, 64.0f));
        }
        if (engine::GameObject* surface = object->Find("Surface")) {
            // A layer height of 60 gives a band of 7.8; 100 would give 13 and is held at 12.
            surface->transform()->SetSizeDelta(
                {tubeSize.x * 3.0f, std::clamp(liquidHeight * 0.13f, 6.0f, 12.0f)});
            // One band per run of a colour: equal neighbours read as one body of liquid.
            const bool runTop =
                i == count - 1 || (i < count - 1 && topFirst[static_cast<std::size_t>(count - 1 - i)] !=
                                                        topFirst[static_cast<std::size_t>(count - 2 - i)]);
            // For {1, 1, 2} top first, picture 0 shows its band because the colour above differs,
            // picture 1 does not, and picture 2 does as the top.
            surface->SetActive(runTop);
        }
        if (i < count) {
            // A pour moves the top picture to the lip in world space, so position and rotation are
            // reset before the anchored place is set.
            rect->SetLocalPosition(engine::Vector3::zero());
            rect->SetLocalRotation(0.0f);
            // The anchored point is the layer's top edge: with a bottom of 20 and a height of 90,
            // the layers sit at 110, 200 and 290. The pour measures its tilt angles from these
            // points.
            rect->SetAnchoredPosition({0.0f, BottomPos() + static_cast<float>(i + 1) * liquidHeight});
            layer->gameObject()->SetActive(true);
            layer->SetColor(LayerColor(topFirst[static_cast<std::size_t>(count - 1 - i)]));
            layer->SetTexture({});
        } else {
            layer->gameObject()->SetActive(false);
        }
    }
}

// Resets the resting textures, then gives the top layer the idle one even when the all-layer
// animation is off. An empty tube returns early and keeps its textures as they are.
void TubeView::SetWaterEffect() {
    if (m_Model.Layers().empty()) {
        return;
    }
    SetAllWaterIdle(true);
    if (!m_Liquids.empty()) {
        // The model may hold more layers than there are pictures: 6 layers on 4 pictures pick
        // index 3.
        const std::size_t top = std::min(m_Model.Layers().size(), m_Liquids.size()) - 1;
        SetWaterEffectTexture(m_Liquids[top], waterIdle);
    }
}

void TubeView::SetWaterEffectTexture(engine::RawImage* image, const engine::SpriteRef& texture) {
    if (image == nullptr) {
        return;
    }
    // The idle flag affects just the idle texture; others, such as the pouring one, are set
    // regardless. An empty texture leaves the layer in its plain colour.
    if (texture == waterIdle && !m_Setup.GameData().isHaveIdleAnimation) {
        image->SetTexture({});
        return;
    }
    image->SetTexture(texture);
}

// Passing false clears the texture of each picture. Passing true animates the top of each colour
// run if the all-layer flag is on, and clears the rest.
void TubeView::SetAllWaterIdle(bool isActive) {
    const Orlix::Game& game = m_Setup.GameData();
    const int count = std::min(m_Model.Count(), static_cast<int>(m_Liquids.size()));
    for (int i = static_cast<int>(m_Liquids.size()) - 1; i >= 0; --i) {
        engine::RawImage* layer = m_Liquids[static_cast<std::size_t>(i)];
        bool resting = false;
        if (isActive && game.isHaveIdleAnimationAllLayer && i < count) {
            // For {1, 1, 2} bottom first, layers 1 and 2 rest and layer 0 does not. Testing for
            // the top layer first keeps the read of i + 1 inside the list.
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

// The split flag chooses which of the two streams appears. Hiding switches both off, whatever the
// flag says.
void TubeView::ShowWaterStream(bool isShow) {
    const bool split = m_Setup.GameData().isSplitItRight;
    SetShown(waterStream, isShow && !split);
    SetShown(waterStreamFade, isShow && split);
}

void TubeView::ShowSecondWaterLayer(bool isShow) {
    SetShown(m_WaterInBG, isShow && m_Setup.GameData().isTwoWaterLayer);
}

void TubeView::SetActiveBubble(bool isActive) {
    SetShown(bubbleMaskImage, isActive && m_Setup.GameData().isHaveBubbleTube);
}

// Turns the layer count into a fill: the first layer counts 0.221 and each further one 0.216, so 4
// layers give 0.869.
void TubeView::UpdateBubbleFill() {
    if (bubbleMaskImage == nullptr) {
        return;
    }
    const float fill =
        m_Model.Layers().empty() ? 0.0f : static_cast<float>(m_Model.Count() - 1) * 0.216f + 0.221f;
    bubbleMaskImage->SetFillAmount(fill);
    // The mask clips to its rectangle: it grows with the fill from the inner bottom.
    const int capacity = std::max(1, m_Model.Capacity());
    // Scales the mask so that a full tube's fill covers exactly its layers. With capacity 4 and
    // height 90, full is 360 / 0.869, about 414; four layers then reach 360 and one about 92.
    // Treating capacity as at least 1 keeps the divisor at 0.221 or more.
    const float full =
        static_cast<float>(capacity) * liquidHeight / (static_cast<float>(capacity - 1) * 0.216f + 0.221f);
    bubbleMaskImage->transform()->SetAnchoredPosition({0.0f, BottomPos()});
    SetSizeDeltaY(bubbleMaskImage->transform(), bubbleMaskImage->fillAmount() * full);
}

void TubeView::RandomBubblePosX() {
    if (bubbleRawImage == nullptr) {
        return;
    }
    engine::RectTransform* rect = bubbleRawImage->transform();
    rect->SetAnchoredPosition({engine::Random::Range(-50.0f, 50.0f), rect->anchoredPosition().y});
}

// Each emitter runs only if both the call and its own flag ask for it, and is stopped otherwise.
// The colour is set even when stopping. m_PsWaterEnd is tinted here but not started, and
// m_PsBubble keeps its own colour.
void TubeView::SetActiveEffectPour(bool isActive, engine::Color waterColor) {
    const Orlix::Game& game = m_Setup.GameData();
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

void TubeView::ResetAllScale() {
    for (engine::RawImage* layer : m_Liquids) {
        if (layer != nullptr) {
            layer->transform()->SetLocalScale(engine::Vector3::one());
        }
    }
}

// Turns the layers and streams against the tube: at a tilt of 40 they get -40, so surfaces stay
// level and the stream upright. `count` may exceed the model's count, because a pour passes the
// count it started with. The bubble fill does follow the model and drops when the flow ends.
void TubeView::UpdateLiquid(int count) {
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

// Does nothing without a rectangle, which lets a tube without drawing parts go through a whole
// pour.
void TubeView::SetPivot(engine::RectTransform* rect, engine::Vector2 pivot) {
    if (rect != nullptr) {
        rect->SetPivotKeepRect(pivot);
    }
}

// Works out where another pivot would be, taking the anchored position as the tube's centre; it
// holds while the centre pivot is set. For a 100 x 400 tube at (10, 0), pivot (0, 1) gives (-40,
// 200).
engine::Vector2 TubeView::GetAnchorPos(engine::Vector2 pivot) const {
    if (m_TubeRect == nullptr) {
        return {};
    }
    const engine::Vector2 size = m_TubeRect->sizeDelta();
    const engine::Vector2 at = m_TubeRect->anchoredPosition();
    return {at.x + (pivot.x - 0.5f) * size.x, at.y + (pivot.y - 0.5f) * size.y};
}

void TubeView::SetAnchorPos(engine::Vector2 anchorPos) {
    if (m_TubeRect != nullptr) {
        m_TubeRect->SetAnchoredPosition(anchorPos);
    }
}

void TubeView::SetSizeDeltaY(engine::RectTransform* rect, float y) {
    if (rect != nullptr) {
        rect->SetSizeDelta({rect->sizeDelta().x, y});
    }
}

void TubeView::HighLightTube(bool isHighLight) {
    if (tubeImage != nullptr) {
        tubeImage->HighlightTube(isHighLight);
    }
}

engine::Color TubeView::LayerColor(int colorId) const {
    return m_Setup.colorData.GetColor(colorId, m_Setup.GameData().isColorNightV1);
}

// Copies the recorded colours to the pictures and labels. The fades change just the records, so a
// fade becomes visible only as this is called while it runs.
void TubeView::ApplyCoverColors() {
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

void TubeView::AnimateTextures() {
    // The frame comes from the shared clock, so the textured layers step together: 2.5 seconds is
    // step 30, wrapped to the number of surface frames.
    const int frame = static_cast<int>(engine::Time::timeAsDouble() * kTextureFps);
    for (engine::RawImage* layer : m_Liquids) {
        // Layers without a texture are left out, which keeps plain layers plain.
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

float TubeView::BottomPos() const {
    return tubeBot != nullptr ? tubeBot->anchoredPosition().y : 0.0f;
}

float TubeView::TopPos() const {
    return tubeTop != nullptr ? tubeTop->anchoredPosition().y : 0.0f;
}

// Stops fades still running, which would otherwise write over the colours CoverHiddenLayers sets
// next.
void TubeView::KillCoverTweens() {
    for (auto& tween : m_ListBlurLiquidTween) {
        tween.Kill(false);
    }
    for (auto& tween : m_ListBlurTxtTween) {
        tween.Kill(false);
    }
    m_ListBlurLiquidTween.clear();
    m_ListBlurTxtTween.clear();
}

// Fades from the recorded colour, so a cover that is already clear stays clear. An index without a
// record is ignored.
void TubeView::FadeOutCover(int index) {
    if (index < 0 || index >= static_cast<int>(m_Layers.size())) {
        return;
    }
    TubeLayer& layer = m_Layers[static_cast<std::size_t>(index)];
    const engine::Color cover = layer.coverColor;
    const engine::Color label = layer.labelColor;
    if (engine::Engine::Current() == nullptr || m_Owner.gameObject() == nullptr) {
        // No frame loop to run a fade: show the end state at once.
        layer.coverColor = cover.WithAlpha(0.0f);
        layer.labelColor = label.WithAlpha(0.0f);
        return;
    }
    // The tweens are bound to the tube's object, so they never outlive this tube.
    const auto i = static_cast<std::size_t>(index);
    // The setter holds the index and not a reference, because GrowLayerRecords can move the
    // records in memory while a fade runs.
    m_ListBlurLiquidTween.push_back(
        engine::Tweens::To([this, i](engine::Color c) { m_Layers[i].coverColor = c; }, cover,
                           cover.WithAlpha(0.0f), BLIND_REVEAL_TIME)
            .SetTarget(m_Owner.gameObject()));
    m_ListBlurTxtTween.push_back(
        engine::Tweens::To([this, i](engine::Color c) { m_Layers[i].labelColor = c; }, label,
                           label.WithAlpha(0.0f), BLIND_REVEAL_TIME)
            .SetTarget(m_Owner.gameObject()));
}

// Adds clear records up to the model's capacity, so the capacity must be set first. A smaller
// capacity removes none, and spare records stay at the end.
void TubeView::GrowLayerRecords() {
    while (static_cast<int>(m_Layers.size()) < m_Model.Capacity()) {
        TubeLayer layer;
        layer.coverColor = m_Setup.colorData.blindColor.WithAlpha(0.0f);
        m_Layers.push_back(layer);
    }
}

// Rebuilds the covers from the model's hidden count: fades are stopped, the records cleared, and
// the hidden ones covered again. Clearing comes before the mode test so that covers from an
// earlier board do not remain.
void TubeView::CoverHiddenLayers() {
    KillCoverTweens();
    for (TubeLayer& layer : m_Layers) {
        layer.coverColor = engine::Color::white().WithAlpha(0.0f);
        layer.labelColor = engine::Color::white().WithAlpha(0.0f);
    }
    if (!m_Setup.GameData().IsBlindMode()) {
        return;
    }
    // An empty tube hides nothing; the top layer is never hidden.
    const engine::Color cover = m_Setup.colorData.blindColor;
    // With 4 layers and 3 hidden, records 0 to 2 are covered. An empty tube's count of -1 ends the
    // loop at once.
    for (int i = 0; i < m_Model.HiddenCount() && i < static_cast<int>(m_Layers.size()); ++i) {
        m_Layers[static_cast<std::size_t>(i)].coverColor = cover;
        m_Layers[static_cast<std::size_t>(i)].labelColor = engine::Color::white();
    }
}

// Takes the indexes Reveal answers. The fades start together and last equally long, so their order
// does not show.
void TubeView::FadeOutCovers(const std::vector<int>& indexes) {
    for (int index : indexes) {
        FadeOutCover(index);
    }
}

}  // namespace Orlix
