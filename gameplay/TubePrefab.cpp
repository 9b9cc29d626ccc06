/*
 * Builds a board tube's object tree and the one-layer template its liquid layers are copied from.
 * Small helpers create child objects with common anchor setups, and Build strings them together
 * under an inactive root, adds the Button and the Tube, then activates the root and binds the
 * parts. The object names and the order of the template's children act as a contract: TubeSkinning
 * finds parts by path, and a layer's cover and label by child index. Many sizes set here are
 * starting values that TubeSkinning::ApplySkin and Layout replace.
 */
#include "gameplay/TubePrefab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/Pool.h"
#include "gameplay/Tube.h"
#include "gameplay/TubeClip.h"
#include "gameplay/TubeImage.h"
#include "gameplay/TubeMetrics.h"
#include "shop/GameResources.h"

namespace Orlix {

namespace {

// Both anchors are the same point, so a size delta set later is the child's own size, independent
// of the parent's.
engine::GameObject* Child(engine::GameObject* parent, const char* name, engine::Vector2 anchor = {0.5f, 0.5f},
                          engine::Vector2 pivot = {0.5f, 0.5f}) {
    engine::GameObject* object = parent->CreateChild(name);
    engine::RectTransform* rect = object->transform();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(pivot);
    return object;
}

// The anchors span the whole parent and the size delta is zero, so the child follows the parent's
// size. GlassBack and TubeImage rely on this when ApplySkin resizes the root.
engine::GameObject* Stretch(engine::GameObject* parent, const char* name) {
    engine::GameObject* object = parent->CreateChild(name);
    engine::RectTransform* rect = object->transform();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return object;
}

// Turns the raycast target off so that a decorative graphic does not take the touches meant for
// the Button on the root.
template <typename T>
T* Quiet(engine::GameObject* object) {
    T* graphic = object->AddComponent<T>();
    graphic->SetRaycastTarget(false);
    return graphic;
}

// The emitter does not start on awake, so activating the tube at the end of Build sets off no
// splash.
engine::ParticleEmitter* Emitter(engine::GameObject* parent, const char* name,
                                 const TubeParticlePreset& preset) {
    engine::GameObject* object = Child(parent, name);
    auto* emitter = Quiet<engine::ParticleEmitter>(object);
    emitter->SetSprite(preset.sprite);
    emitter->settings() = preset.settings;
    emitter->SetPlayOnAwake(false);
    return emitter;
}

}  // namespace

// The template is made once, on the first call, and every later call returns the same const
// object. Cover must stay the first child and Label the second, because Bind and MakeLayerObject
// read them by index; Surface is looked up by name.
std::shared_ptr<const engine::GameObject> TubePrefab::SharedLayerTemplate() {
    static const std::shared_ptr<const engine::GameObject> kTemplate = [] {
        auto root = std::make_shared<engine::GameObject>(kLayerName);
        engine::RectTransform* rect = root->transform();
        // Anchored to the parent's bottom with the pivot on the layer's own top edge, so the
        // anchored y is the height of the liquid's surface. Layout depends on this.
        rect->SetAnchorMin({0.5f, 0.0f});
        rect->SetAnchorMax({0.5f, 0.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetSizeDelta({400.0f, 1000.0f});
        Quiet<engine::RawImage>(root.get());
        // The cover and its label sit on the layer's own band at the top of the picture.
        engine::GameObject* cover = Child(root.get(), "Cover", {0.5f, 1.0f}, {0.5f, 1.0f});
        cover->transform()->SetSizeDelta({110.0f, 100.0f});
        auto* coverImage = Quiet<engine::Image>(cover);
        coverImage->SetSprite("layer_cover");
        // Zero alpha keeps the cover invisible in the template; MakeLayerObject gives each copy
        // the tube's blindColor.
        coverImage->SetColor(engine::Color::white().WithAlpha(0.0f));
        engine::GameObject* label = Child(root.get(), "Label", {0.5f, 1.0f}, {0.5f, 1.0f});
        label->transform()->SetSizeDelta({110.0f, 100.0f});
        auto* text = Quiet<engine::Text>(label);
        text->SetText("?");
        text->SetFontSize(56.0f);
        text->SetWordWrap(false);
        text->SetColor(engine::Color::white().WithAlpha(0.0f));
        engine::GameObject* surface = Child(root.get(), "Surface", {0.5f, 1.0f}, {0.5f, 1.0f});
        surface->transform()->SetSizeDelta({400.0f, 12.0f});
        auto* band = Quiet<engine::Image>(surface);
        band->SetSprite("layer_surface");
        return std::shared_ptr<const engine::GameObject>(std::move(root));
    }();
    return kTemplate;
}

Tube* TubePrefab::Build(engine::GameObject* parent, const char* name) {
    engine::GameObject* root = parent->CreateChild(name);
    root->SetActive(false);  // parts first, then the tube awakes and finds them
    root->transform()->SetSizeDelta({kTubeWidth, kTubeHeight});

    auto* back = Stretch(root, "GlassBack")->AddComponent<engine::Image>();
    back->SetColor(engine::Color::white());

    engine::GameObject* mask = Child(root, "Mask");
    Quiet<engine::Image>(mask);
    mask->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    // An empty outline is enough to get a content object to hang the parts on; ApplySkin builds
    // the clip again with the skin's outline.
    TubeClip::Build(*mask, {}, {kTubeWidth, kTubeHeight});
    engine::GameObject* content = TubeClip::Content(*mask);
    engine::GameObject* pour = Child(content, kPourEffectName, {0.5f, 0.0f});
    const TubeParticles& particles = Pool::Get<GameResources>()->tubeParticles;
    Emitter(pour, "PsWater", particles.pourSplash);
    Emitter(pour, "PsBubble", particles.pourBubbles);
    engine::GameObject* waterInBG = Child(content, "WaterInBG", {0.5f, 0.0f}, {0.5f, 1.0f});
    waterInBG->transform()->SetSizeDelta({400.0f, 1000.0f});
    Quiet<engine::Image>(waterInBG)->SetSprite("water_in_bg");
    waterInBG->SetActive(false);

    engine::GameObject* bubbleMask = Child(root, "BubbleMask", {0.5f, 0.0f}, {0.5f, 0.0f});
    // Zero height, growing up from the bottom edge, so no bubbles show until the mask is given a
    // height.
    bubbleMask->transform()->SetSizeDelta({100.0f, 0.0f});
    auto* fill = Quiet<engine::Image>(bubbleMask);
    fill->SetType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Vertical);
    bubbleMask->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    engine::GameObject* bubbleRaw = Child(bubbleMask, "Bubbles", {0.5f, 0.0f}, {0.5f, 0.0f});
    bubbleRaw->transform()->SetSizeDelta({100.0f, 420.0f});
    auto* raw = Quiet<engine::RawImage>(bubbleRaw);
    raw->SetTexture("tube_bubbles");
    raw->SetColor(engine::Color::white().WithAlpha(0.55f));

    engine::GameObject* imageRoot = Stretch(root, "TubeImage");
    Stretch(imageRoot, "PedestalGroup");
    engine::GameObject* pedestal = Child(imageRoot, "Pedestal");
    Quiet<engine::Image>(Child(pedestal, "Image"));
    engine::GameObject* config = Child(imageRoot, "TubeConfig");
    Child(config, "Tube")->AddComponent<engine::Image>();
    Quiet<engine::Image>(Child(imageRoot, "Lid"));
    Quiet<engine::Image>(Child(imageRoot, "Faucet"));
    imageRoot->AddComponent<TubeImage>();

    Child(root, "TubeBot", {0.5f, 0.0f});
    Child(root, "TubeTop", {0.5f, 0.0f});
    Child(root, "TopTubePos", {0.5f, 1.0f})->transform()->SetAnchoredPosition({0.0f, 90.0f});
    engine::ParticleEmitter* end = Emitter(root, "PsWaterEnd", particles.pourEnd);
    // Emitter centres its object, so the anchors are moved here to the middle of the tube's top
    // edge.
    end->gameObject()->transform()->SetAnchorMin({0.5f, 1.0f});
    end->gameObject()->transform()->SetAnchorMax({0.5f, 1.0f});

    for (const char* streamName : {"WaterStream", "WaterStreamFade"}) {
        // The pivot is at the top, so a change of height lengthens the stream downwards from its
        // position.
        engine::GameObject* stream = Child(root, streamName, {0.5f, 0.5f}, {0.5f, 1.0f});
        stream->transform()->SetSizeDelta({16.0f, 600.0f});
        // The name is wrapped in std::string because comparing two const char pointers would
        // compare addresses, not text.
        Quiet<engine::Image>(stream)->SetSprite(
            std::string(streamName) == "WaterStream" ? "water_stream" : "water_stream_fade");
        stream->SetActive(false);
    }
    // Separate from the Faucet under TubeImage: Bind asks for this one by its bare name from the
    // root, and ApplySkin hides it.
    engine::GameObject* ownFaucet = Child(root, "Faucet");
    Quiet<engine::Image>(ownFaucet)->SetSprite("tube_faucet");
    ownFaucet->SetActive(false);

    root->AddComponent<engine::Button>();
    auto* tube = root->AddComponent<Tube>();
    root->SetActive(true);
    tube->BindParts();
    return tube;
}

}  // namespace Orlix
