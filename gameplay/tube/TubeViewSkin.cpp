/*
 * Resolves the named objects of a tube's tree into the pointers the view works with, then sizes
 * and places them from one skin row. BindParts fills the pointers, and ApplySkin calls it itself
 * while the root rectangle is unknown. ApplySkin writes the sizes that Prepare later measures,
 * such as the bottom's width and the tube's height, so the lip corners match a new skin only after
 * the next Prepare. The layer picture, cover and label lists grow together, one entry per layer
 * object, so one index means the same layer in all three.
 */
#include "gameplay/tube/TubeView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/Game.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/Pool.h"
#include "gameplay/TubeClip.h"
#include "gameplay/TubeImage.h"
#include "gameplay/TubePrefab.h"
#include "gameplay/tube/TubeModel.h"
#include "gameplay/tube/TubeParts.h"
#include "gameplay/tube/TubeSetup.h"
#include "shop/GameResources.h"

// How the view puts on its parts and its skin: finding the parts on the tube's tree, making layer
// objects, placing the lip corners, dressing the tube in a skin row, and the board's tables of layer
// heights and scales by skin.

namespace Orlix {

using TubeParts::SetShown;

namespace {

// A null root, a missing object and a missing component all give null, so lookups can be chained
// on a part that may itself be absent.
template <typename T>
T* PartOf(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root != nullptr ? root->Find(path) : nullptr;
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

engine::RectTransform* RectOf(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root != nullptr ? root->Find(path) : nullptr;
    return object != nullptr ? object->transform() : nullptr;
}

}  // namespace

// Without an owner object nothing is touched. The liquid parent comes from the mask's clip content
// and the pour particles from the pour effect, so those parents are resolved before their
// children. A liquid template that is already set is kept; the shared one only fills a gap.
void TubeView::BindParts() {
    engine::GameObject* root = m_Owner.gameObject();
    if (root == nullptr) {
        return;
    }
    m_TubeRect = root->transform();
    tubeImage = PartOf<TubeImage>(root, "TubeImage");
    maskImage = PartOf<engine::Image>(root, "Mask");
    engine::GameObject* content =
        maskImage != nullptr ? TubeClip::Content(*maskImage->gameObject()) : nullptr;
    liquidParent = content != nullptr ? content->transform() : nullptr;
    tubeBot = RectOf(root, "TubeBot");
    tubeTop = RectOf(root, "TubeTop");
    waterStream = PartOf<engine::Image>(root, "WaterStream");
    waterStreamFade = PartOf<engine::Image>(root, "WaterStreamFade");
    tubeBtn = root->GetComponent<engine::Button>();
    topTubePos = RectOf(root, "TopTubePos");
    bubbleMaskImage = PartOf<engine::Image>(root, "BubbleMask");
    bubbleRawImage = PartOf<engine::RawImage>(root, "BubbleMask/Bubbles");
    rectPourEffect = RectOf(content, TubePrefab::kPourEffectName);
    faucet = RectOf(root, "Faucet");
    engine::GameObject* pour = rectPourEffect != nullptr ? rectPourEffect->gameObject() : nullptr;
    m_PsWater = PartOf<engine::ParticleEmitter>(pour, "PsWater");
    m_PsBubble = PartOf<engine::ParticleEmitter>(pour, "PsBubble");
    m_PsWaterEnd = PartOf<engine::ParticleEmitter>(root, "PsWaterEnd");
    if (liquidParent != nullptr) {
        m_WaterInBG = PartOf<engine::Image>(liquidParent->gameObject(), "WaterInBG");
    }
    if (!liquidTemplate) {
        liquidTemplate = TubePrefab::SharedLayerTemplate();
    }
    // Layer objects of a copied tree belong to the copy: collect them in their order of making
    // (bottom layer last among the siblings).
    m_Liquids.clear();
    m_LiquidBlurs.clear();
    m_BlindLiquidTxt.clear();
    if (liquidParent != nullptr) {
        engine::GameObject* parent = liquidParent->gameObject();
        // MakeLayerObject puts each new layer first among the siblings, so layers made as 0, 1, 2
        // stand as 2, 1, 0. Walking backwards restores 0, 1, 2, with the bottom layer at index 0.
        for (int i = parent->childCount() - 1; i >= 0; --i) {
            engine::GameObject* child = parent->GetChild(i);
            if (child->name() != TubePrefab::kLayerName) {
                continue;
            }
            m_Liquids.push_back(child->GetComponent<engine::RawImage>());
            // A missing cover or label is stored as null rather than skipped, which keeps the
            // three lists aligned by index.
            m_LiquidBlurs.push_back(
                child->childCount() > 0 ? child->GetChild(0)->GetComponent<engine::Image>() : nullptr);
            m_BlindLiquidTxt.push_back(
                child->childCount() > 1 ? child->GetChild(1)->GetComponent<engine::Text>() : nullptr);
        }
    }
    // Corners that came with a copied tree are picked up here, so PlaceLipCorners moves them
    // instead of creating a second pair.
    if (tubeTop != nullptr) {
        m_TubeTopLeft = RectOf(tubeTop->gameObject(), "TubeTopLeft");
        m_TubeTopRight = RectOf(tubeTop->gameObject(), "TubeTopRight");
    }
}

// Appends to all three lists even when the cover or label is missing. A false result changes
// nothing and is what ends the loop in Prepare.
bool TubeView::MakeLayerObject() {
    if (!liquidTemplate || liquidParent == nullptr) {
        return false;
    }
    engine::GameObject* layer = engine::Instantiate(*liquidTemplate, liquidParent->gameObject());
    layer->SetName(TubePrefab::kLayerName);
    auto* root = layer->GetComponent<engine::RawImage>();
    auto* cover = layer->childCount() > 0 ? layer->GetChild(0)->GetComponent<engine::Image>() : nullptr;
    auto* label = layer->childCount() > 1 ? layer->GetChild(1)->GetComponent<engine::Text>() : nullptr;
    if (cover != nullptr) {
        cover->SetColor(m_Setup.colorData.blindColor);
    }
    m_Liquids.push_back(root);
    m_LiquidBlurs.push_back(cover);
    m_BlindLiquidTxt.push_back(label);
    // Lower layers are drawn in front of higher ones, so each shows one band.
    layer->SetAsFirstSibling();
    return true;
}

// Puts one marker at each end of the lip, half the bottom's width from the centre: a width of 100
// gives x = -50 and 50. The lip's own width stands in when there is no bottom part. Every property
// is rewritten on each call, so existing corners follow a changed skin.
void TubeView::PlaceLipCorners() {
    if (tubeTop == nullptr) {
        return;
    }
    m_tubeWidthIn = tubeBot != nullptr ? tubeBot->sizeDelta().x : tubeTop->sizeDelta().x;
    // The corner is taken by reference, so a newly created one is stored in the member and reused
    // on the next load.
    auto place = [this](engine::RectTransform*& corner, const char* name, float x) {
        if (corner == nullptr) {
            engine::GameObject* object = tubeTop->gameObject()->CreateChild(name);
            corner = object->transform();
        }
        corner->SetAnchorMin({0.5f, 0.5f});
        corner->SetAnchorMax({0.5f, 0.5f});
        corner->SetLocalScale(engine::Vector3::one());
        corner->SetSizeDelta(tubeTop->sizeDelta());
        corner->SetAnchoredPosition({x, 0.0f});
    };
    place(m_TubeTopLeft, "TubeTopLeft", -m_tubeWidthIn / 2.0f);
    place(m_TubeTopRight, "TubeTopRight", m_tubeWidthIn / 2.0f);
}

void TubeView::Prepare() {
    if (waterStreamFade != nullptr) {
        m_WaterStreamFadeRect = waterStreamFade->transform();
        m_WaterStreamHeight = m_WaterStreamFadeRect->sizeDelta().y;
    }
    PlaceLipCorners();
    if (m_TubeRect != nullptr) {
        m_TubeHeight = m_TubeRect->size().y;
    }
    // New layer drawings: the cover is tinted with the hidden-layer colour but stays invisible
    // until the layer is hidden.
    GrowLayerRecords();
    // Only adds: with 4 layers made, a capacity of 5 makes one more and a capacity of 3 removes
    // none. The second condition stops the loop when no layer can be made, which would otherwise
    // never end.
    while (static_cast<int>(m_Liquids.size()) < m_Model.Capacity() && MakeLayerObject()) {
    }
}

// The stream images sit on the tube's own tree, so their scale multiplies with the tube's: 1.3 and
// 0.845 together give about 1.1.
void TubeView::SetScaleTube(int index, int numberTube) {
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

void TubeView::ApplySkin(int index, int tubeSize, bool useFull) {
    // Lets a skin be applied before the parts were bound. It has to come before the first use of a
    // part, which is the faucet just below.
    if (m_TubeRect == nullptr) {
        BindParts();
    }
    SetShown(faucet, false);
    // The replaced size selects both the skin row and the tube image's skin, so the two stay in
    // agreement.
    if (m_Setup.GameData().isHaveMinorTube && m_Model.Capacity() != 0) {
        tubeSize = m_Model.Capacity();
    }
    const TubeSkinInfo& row =
        Pool::Get<GameResources>()->GetTubeSkinConfig(index).GetTubeInfo(tubeSize, useFull);
    if (tubeImage != nullptr) {
        tubeImage->SetTubeSkinInfo(index, tubeSize, useFull);
    }
    if (m_Owner.gameObject() != nullptr) {
        if (engine::GameObject* back = m_Owner.gameObject()->Find("GlassBack")) {
            if (auto* image = back->GetComponent<engine::Image>()) {
                image->SetSprite(row.back);
            }
        }
    }
    if (maskImage != nullptr) {
        engine::RectTransform* mask = maskImage->transform();
        mask->SetSizeDelta(row.mask.rect.sizeDelta);
        mask->SetAnchoredPosition(row.mask.rect.anchoredPosition);
        maskImage->SetSprite(row.mask.sprite);
        TubeClip::Build(*maskImage->gameObject(), row.maskOutline,
                        m_TubeRect != nullptr ? m_TubeRect->sizeDelta() : row.skin.rect.sizeDelta);
    }
    for (auto [part, from] : {std::pair{tubeBot, &row.tubeBot}, std::pair{tubeTop, &row.tubeTop}}) {
        if (part != nullptr) {
            part->SetAnchoredPosition(from->anchoredPosition);
            part->SetSizeDelta(from->sizeDelta);
        }
    }
    const float w = row.skin.rect.sizeDelta.x;
    const float h = row.skin.rect.sizeDelta.y;
    const float tw = row.tubeTop.sizeDelta.x;
    const float ty = row.tubeTop.anchoredPosition.y;
    // Turns the lip's ends into fractions of the tube's rectangle, as pivots. With w = 200, h =
    // 500, a lip 100 wide and ty = 450, left is (0.25, 0.9) and right (0.75, 0.9). A row without a
    // size would divide by zero, so the previous pivots stay.
    if (w > 0.0f && h > 0.0f) {
        m_PivotLeft = {0.5f - tw / w * 0.5f, ty / h};
        m_PivotRight = {0.5f + tw / w * 0.5f, ty / h};
    }
    if (m_TubeRect != nullptr) {
        m_TubeRect->SetSizeDelta({w, h});
    }
    if (maskImage != nullptr) {
        // The liquid's frame is the tube's own rectangle, whatever the mask's placement.
        TubeClip::FitContent(*maskImage->gameObject(), {w, h});
    }
}

// The factors are 4/5 and 4/3, so a full bonus tube is as tall as four normal layers: at height
// 100, 5 x 80 and 3 x 133.3 both make 400.
float TubeView::BoardLiquidHeight(int tubeSkin, int bonusTubeSize, bool isInBonusLevel) {
    float height = Pool::Get<GameResources>()->LayerHeight(tubeSkin);
    if (isInBonusLevel) {
        if (bonusTubeSize == 5) {
            height *= 0.8f;
        } else if (bonusTubeSize == 3) {
            height *= 1.3333334f;
        }
    }
    return height;
}

std::pair<float, float> TubeView::ScaleForSkin(int index, int numberTube) {
    if (index <= 5) {
        return {1.0f, 1.0f};
    }
    if (numberTube <= 8) {
        return {1.3f, 0.845f};
    }
    if (numberTube <= 13) {
        return {1.17f, 0.908375084f};
    }
    return {0.93365991f, 1.04463136f};
}

// Hue is kept in sixths of the colour circle (0 to 6), not degrees. Example: (1, 0.5, 0) has h =
// 0.5 and s = 1; s becomes 0.7, chroma 0.7, x 0.35 and m 0.3, giving (1, 0.65, 0.3). The brightest
// channel keeps its value, greys come out unchanged, and the source alpha is ignored.
engine::Color TubeView::GetWaterInBGColor(engine::Color c) {
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    const float v = maxC;
    const float delta = maxC - minC;
    float s = maxC > 0.0f ? delta / maxC : 0.0f;
    float h = 0.0f;
    if (delta > 0.0f) {
        if (maxC == c.r) {
            h = std::fmod((c.g - c.b) / delta, 6.0f);
        } else if (maxC == c.g) {
            h = (c.b - c.r) / delta + 2.0f;
        } else {
            h = (c.r - c.g) / delta + 4.0f;
        }
        // A red with more blue than green gives a negative hue; (1, 0, 0.5) yields -0.5, which
        // wraps to 5.5.
        if (h < 0.0f) {
            h += 6.0f;
        }
    }
    s *= 0.7f;
    const float chroma = v * s;
    const float x = chroma * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    const float m = v - chroma;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // The modulo folds a hue that rounds up to exactly 6 back to sector 0.
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = chroma;
            g = x;
            break;
        case 1:
            r = x;
            g = chroma;
            break;
        case 2:
            g = chroma;
            b = x;
            break;
        case 3:
            g = x;
            b = chroma;
            break;
        case 4:
            r = x;
            b = chroma;
            break;
        default:
            r = chroma;
            b = x;
            break;
    }
    return {r + m, g + m, b + m, 1.0f};
}

}  // namespace Orlix
