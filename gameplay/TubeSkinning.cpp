/*
 * Connects a Tube to the objects in its tree, shapes them to a skin and places its liquid layers.
 * Bind fills the tube's part pointers and has to come before the other steps that use them; parts
 * that are not found stay null, and the later steps check for that. ApplySkin copies the sizes of
 * a skin row onto the parts, then calls the tube's Init with the model's current layers. The lists
 * m_Liquids, m_LiquidBlurs and m_BlindLiquidTxt run in step, with index 0 as the bottom layer,
 * while colour lists passed in are top first. The remaining functions compute layer height, scale
 * and background colour from their arguments and shared game data.
 */
#include "gameplay/TubeSkinning.h"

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
#include "gameplay/TubeMetrics.h"
#include "gameplay/TubePour.h"
#include "gameplay/TubePrefab.h"
#include "gameplay/TubeSkinning.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"
#include "shop/CosmeticsArt.h"
#include "shop/GameResources.h"

namespace Orlix {

namespace {

// Gives null when the root, the path or the component is missing, so lookups can be chained
// without checks between them.
template <typename T>
T* PartOf(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root != nullptr ? root->Find(path) : nullptr;
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

engine::RectTransform* RectOf(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root != nullptr ? root->Find(path) : nullptr;
    return object != nullptr ? object->transform() : nullptr;
}

void SetShown(engine::Component* part, bool shown) {
    if (part != nullptr && part->gameObject() != nullptr) {
        part->gameObject()->SetActive(shown);
    }
}

}  // namespace

// Can be run again on the same tube: pointers are looked up afresh and the layer lists rebuilt. A
// tube without an object is left untouched.
void TubeSkinning::Bind(Tube& t) {
    engine::GameObject* root = t.gameObject();
    if (root == nullptr) {
        return;
    }
    t.m_TubeRect = root->transform();
    t.tubeImage = PartOf<TubeImage>(root, "TubeImage");
    t.maskImage = PartOf<engine::Image>(root, "Mask");
    engine::GameObject* content =
        t.maskImage != nullptr ? TubeClip::Content(*t.maskImage->gameObject()) : nullptr;
    t.liquidParent = content != nullptr ? content->transform() : nullptr;
    t.tubeBot = RectOf(root, "TubeBot");
    t.tubeTop = RectOf(root, "TubeTop");
    t.waterStream = PartOf<engine::Image>(root, "WaterStream");
    t.waterStreamFade = PartOf<engine::Image>(root, "WaterStreamFade");
    t.tubeBtn = root->GetComponent<engine::Button>();
    t.topTubePos = RectOf(root, "TopTubePos");
    t.bubbleMaskImage = PartOf<engine::Image>(root, "BubbleMask");
    t.bubbleRawImage = PartOf<engine::RawImage>(root, "BubbleMask/Bubbles");
    t.rectPourEffect = RectOf(content, TubePrefab::kPourEffectName);
    t.faucet = RectOf(root, "Faucet");
    engine::GameObject* pour = t.rectPourEffect != nullptr ? t.rectPourEffect->gameObject() : nullptr;
    t.m_PsWater = PartOf<engine::ParticleEmitter>(pour, "PsWater");
    t.m_PsBubble = PartOf<engine::ParticleEmitter>(pour, "PsBubble");
    t.m_PsWaterEnd = PartOf<engine::ParticleEmitter>(root, "PsWaterEnd");
    if (t.liquidParent != nullptr) {
        t.m_WaterInBG = PartOf<engine::Image>(t.liquidParent->gameObject(), "WaterInBG");
    }
    // A tube that already has a template keeps it; only an empty one falls back to the shared
    // template.
    if (!t.liquidTemplate) {
        t.liquidTemplate = TubePrefab::SharedLayerTemplate();
    }
    // Layer objects of a copied tree belong to the copy: collect them in their order of making
    // (bottom layer last among the siblings).
    t.m_Liquids.clear();
    t.m_LiquidBlurs.clear();
    t.m_BlindLiquidTxt.clear();
    if (t.liquidParent != nullptr) {
        engine::GameObject* parent = t.liquidParent->gameObject();
        // MakeLayerObject puts each new layer first, so layers made as A, B, C stand as C, B, A
        // ahead of the pour effect and WaterInBG. Reading from the end and skipping other names
        // gives A, B, C again, bottom layer first.
        for (int i = parent->childCount() - 1; i >= 0; --i) {
            engine::GameObject* child = parent->GetChild(i);
            if (child->name() != TubePrefab::kLayerName) {
                continue;
            }
            t.m_Liquids.push_back(child->GetComponent<engine::RawImage>());
            // A missing cover or label is stored as null rather than skipped, so that one index
            // means the same layer in all three lists.
            t.m_LiquidBlurs.push_back(
                child->childCount() > 0 ? child->GetChild(0)->GetComponent<engine::Image>() : nullptr);
            t.m_BlindLiquidTxt.push_back(
                child->childCount() > 1 ? child->GetChild(1)->GetComponent<engine::Text>() : nullptr);
        }
    }
    // Lip corners already present in a copied tree are picked up here, which stops PlaceLipCorners
    // from creating a second pair.
    if (t.tubeTop != nullptr) {
        t.m_TubeTopLeft = RectOf(t.tubeTop->gameObject(), "TubeTopLeft");
        t.m_TubeTopRight = RectOf(t.tubeTop->gameObject(), "TubeTopRight");
    }
}

// Adds one layer above the existing ones and appends to all three lists together. Returns false,
// with nothing created, when the template or the liquid parent is absent.
bool TubeSkinning::MakeLayerObject(Tube& t) {
    if (!t.liquidTemplate || t.liquidParent == nullptr) {
        return false;
    }
    engine::GameObject* layer = engine::Instantiate(*t.liquidTemplate, t.liquidParent->gameObject());
    layer->SetName(TubePrefab::kLayerName);
    auto* root = layer->GetComponent<engine::RawImage>();
    auto* cover = layer->childCount() > 0 ? layer->GetChild(0)->GetComponent<engine::Image>() : nullptr;
    auto* label = layer->childCount() > 1 ? layer->GetChild(1)->GetComponent<engine::Text>() : nullptr;
    if (cover != nullptr) {
        cover->SetColor(t.m_ColorData.blindColor);
    }
    t.m_Liquids.push_back(root);
    t.m_LiquidBlurs.push_back(cover);
    t.m_BlindLiquidTxt.push_back(label);
    // Lower layers are drawn in front of higher ones, so each shows one band.
    layer->SetAsFirstSibling();
    return true;
}

// Puts two marker objects at the ends of the mouth. The inner width comes from the tube's bottom
// when there is one, otherwise from the mouth: a width of 100 puts the corners at x = -50 and x =
// 50 from the mouth's centre.
void TubeSkinning::PlaceLipCorners(Tube& t) {
    if (t.tubeTop == nullptr) {
        return;
    }
    t.m_tubeWidthIn = t.tubeBot != nullptr ? t.tubeBot->sizeDelta().x : t.tubeTop->sizeDelta().x;
    // The corner is taken as a reference to the tube's own pointer, so a newly created object is
    // remembered and later calls only move it.
    auto place = [&](engine::RectTransform*& corner, const char* name, float x) {
        if (corner == nullptr) {
            engine::GameObject* object = t.tubeTop->gameObject()->CreateChild(name);
            corner = object->transform();
        }
        corner->SetAnchorMin({0.5f, 0.5f});
        corner->SetAnchorMax({0.5f, 0.5f});
        corner->SetLocalScale(engine::Vector3::one());
        corner->SetSizeDelta(t.tubeTop->sizeDelta());
        corner->SetAnchoredPosition({x, 0.0f});
    };
    place(t.m_TubeTopLeft, "TubeTopLeft", -t.m_tubeWidthIn / 2.0f);
    place(t.m_TubeTopRight, "TubeTopRight", t.m_tubeWidthIn / 2.0f);
}

// Binds first if that has not happened yet, then resizes the parts, and calls Init last because
// the layers are laid out from the new sizes.
void TubeSkinning::ApplySkin(Tube& t, int index, int tubeSize, bool useFull) {
    if (t.m_TubeRect == nullptr) {
        t.BindParts();
    }
    SetShown(t.faucet, false);
    // With minor tubes in play, the capacity in the tube's model overrides the requested size, so
    // each tube gets the skin row that fits it. A capacity of 0 means the argument is used.
    if (t.GameData().isHaveMinorTube && t.m_Model.Capacity() != 0) {
        tubeSize = t.m_Model.Capacity();
    }
    const TubeSkinInfo& row =
        Pool::Get<GameResources>()->GetTubeSkinConfig(index).GetTubeInfo(tubeSize, useFull);
    if (t.tubeImage != nullptr) {
        t.tubeImage->SetTubeSkinInfo(index, tubeSize, useFull);
    }
    if (t.gameObject() != nullptr) {
        if (engine::GameObject* back = t.gameObject()->Find("GlassBack")) {
            if (auto* image = back->GetComponent<engine::Image>()) {
                image->SetSprite(row.back);
            }
        }
    }
    if (t.maskImage != nullptr) {
        engine::RectTransform* mask = t.maskImage->transform();
        mask->SetSizeDelta(row.mask.rect.sizeDelta);
        mask->SetAnchoredPosition(row.mask.rect.anchoredPosition);
        t.maskImage->SetSprite(row.mask.sprite);
        TubeClip::Build(*t.maskImage->gameObject(), row.maskOutline,
                        t.m_TubeRect != nullptr ? t.m_TubeRect->sizeDelta() : row.skin.rect.sizeDelta);
    }
    for (auto [part, from] : {std::pair{t.tubeBot, &row.tubeBot}, std::pair{t.tubeTop, &row.tubeTop}}) {
        if (part != nullptr) {
            part->SetAnchoredPosition(from->anchoredPosition);
            part->SetSizeDelta(from->sizeDelta);
        }
    }
    const float w = row.skin.rect.sizeDelta.x;
    const float h = row.skin.rect.sizeDelta.y;
    const float tw = row.tubeTop.sizeDelta.x;
    const float ty = row.tubeTop.anchoredPosition.y;
    // The pivots are the mouth's two ends as fractions of the tube's rectangle. With w = 200, h =
    // 800, a mouth 100 wide and ty = 760, they are (0.25, 0.95) and (0.75, 0.95). A zero size
    // would divide by zero, so the earlier pivots are kept then.
    if (w > 0.0f && h > 0.0f) {
        t.m_PivotLeft = {0.5f - tw / w * 0.5f, ty / h};
        t.m_PivotRight = {0.5f + tw / w * 0.5f, ty / h};
    }
    if (t.m_TubeRect != nullptr) {
        t.m_TubeRect->SetSizeDelta({w, h});
    }
    if (t.maskImage != nullptr) {
        // The liquid's frame is the tube's own rectangle, whatever the mask's placement.
        TubeClip::FitContent(*t.maskImage->gameObject(), {w, h});
    }
    const Orlix::Game& game = t.GameData();
    const float height =
        BoardLiquidHeight(index, game.bonusLevelTubeSize, Pool::Get<Orlix::PlayerSecret>()->isInBonusLevel);
    // The model stores layers from the bottom up and Init takes them top first, hence the reversed
    // copy.
    const std::vector<int> topFirst(t.m_Model.Layers().rbegin(), t.m_Model.Layers().rend());
    t.Init(t.m_Model.Capacity(), height, t.m_ColorData, topFirst, nullptr, t.m_DynamicWaterIn, t.m_AnimData,
           t.m_Model.Id(), false, true);
}

// In a bonus level the factors keep a full tube's liquid equally tall. With a base height of 50,
// five layers of 40 and three layers of about 66.7 both come to 200, the same as four layers of
// 50. Other sizes, and all tubes outside bonus levels, use the skin's height unchanged.
float TubeSkinning::BoardLiquidHeight(int tubeSkin, int bonusTubeSize, bool isInBonusLevel) {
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

// Skins up to index 5 ignore the tube count. For the others the limits are inclusive and tested in
// rising order: 8 tubes give the first pair, 9 to 13 the second, and more than 13 the last.
std::pair<float, float> TubeSkinning::ScaleForSkin(int index, int numberTube) {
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

// Converts to hue, saturation and value, cuts the saturation to 70 percent and converts back,
// leaving hue and brightness as they were. Pure red (1, 0, 0) becomes (1, 0.3, 0.3); greys come
// out unchanged. The result is fully opaque whatever the alpha of the input.
engine::Color TubeSkinning::WaterInBGColor(engine::Color c) {
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    const float v = maxC;
    const float delta = maxC - minC;
    // Black has a maximum of 0, so its saturation is set to 0 instead of dividing by it.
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
        // Hue is measured in sixths of the colour circle. A red with more blue than green comes
        // out negative and is wrapped: (1, 0, 0.5) gives -0.5, then 5.5, and ends up in the
        // default case below.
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
    // The remainder covers a hue that rounds up to exactly 6 when wrapped, which belongs with case
    // 0.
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

// Places, colours and shows one layer object per entry of topFirst and hides the rest. Layer i
// counts from the bottom, so its colour is at count - 1 - i: with four colours, layer 0 takes
// topFirst[3]. Only existing layer objects are visited, so they must be made beforehand.
void TubeSkinning::Layout(Tube& t, const std::vector<int>& topFirst) {
    const int count = static_cast<int>(topFirst.size());
    const engine::Vector2 tubeSize =
        t.m_TubeRect != nullptr ? t.m_TubeRect->sizeDelta() : engine::Vector2{kTubeWidth, kTubeHeight};
    // Covers span the widest inside of the glass (the mask), not just the mouth.
    const float innerWidth = t.maskImage != nullptr ? t.maskImage->transform()->sizeDelta().x
                                                    : (t.m_tubeWidthIn > 0.0f ? t.m_tubeWidthIn : tubeSize.x);
    for (int i = 0; i < static_cast<int>(t.m_Liquids.size()); ++i) {
        engine::RawImage* layer = t.m_Liquids[static_cast<std::size_t>(i)];
        if (layer == nullptr) {
            continue;
        }
        engine::RectTransform* rect = layer->transform();
        // Tall and wide enough to fill the glass below its top edge at any tilt.
        rect->SetSizeDelta({tubeSize.y * 2.4f, tubeSize.y * 2.0f});
        engine::GameObject* object = layer->gameObject();
        // The first two children are the cover and the label, and both are sized to exactly one
        // layer's band.
        for (int c = 0; c < 2 && c < object->childCount(); ++c) {
            object->GetChild(c)->transform()->SetSizeDelta({innerWidth, t.liquidHeight});
        }
        if (i < static_cast<int>(t.m_BlindLiquidTxt.size()) &&
            t.m_BlindLiquidTxt[static_cast<std::size_t>(i)]) {
            // The label follows the layer height within limits: a height of 50 gives size 30,
            // while a height of 30 would give 18 and is raised to 24.
            t.m_BlindLiquidTxt[static_cast<std::size_t>(i)]->SetFontSize(
                std::clamp(t.liquidHeight * 0.6f, 24.0f, 64.0f));
        }
        if (engine::GameObject* surface = object->Find("Surface")) {
            surface->transform()->SetSizeDelta(
                {tubeSize.x * 3.0f, std::clamp(t.liquidHeight * 0.13f, 6.0f, 12.0f)});
            // One band per run of a colour: equal neighbours read as one body of liquid.
            const bool runTop =
                i == count - 1 || (i < count - 1 && topFirst[static_cast<std::size_t>(count - 1 - i)] !=
                                                        topFirst[static_cast<std::size_t>(count - 2 - i)]);
            // For topFirst = {2, 2, 1} the bands show on layer 2, the top, and on layer 0, where
            // the colour changes, but not on layer 1, which has the same colour above it. Layers
            // beyond count get none.
            surface->SetActive(runTop);
        }
        if (i < count) {
            // Position and rotation left over from an animation are cleared first; the anchored
            // position has to be written after that, or the reset would undo it.
            rect->SetLocalPosition(engine::Vector3::zero());
            rect->SetLocalRotation(0.0f);
            // This is the layer's top edge: with a bottom at 10 and a layer height of 50, layer 1
            // has its surface at 110.
            rect->SetAnchoredPosition({0.0f, t.BottomPos() + static_cast<float>(i + 1) * t.liquidHeight});
            layer->gameObject()->SetActive(true);
            layer->SetColor(t.LayerColor(topFirst[static_cast<std::size_t>(count - 1 - i)]));
            layer->SetTexture({});
        } else {
            // Spare layers are hidden, not destroyed, so the lists keep their length and a later
            // call can show them again.
            layer->gameObject()->SetActive(false);
        }
    }
}

}  // namespace Orlix
