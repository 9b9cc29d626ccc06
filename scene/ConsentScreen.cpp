/*
 * Builds the consent canvas in code and wires its objects into a ConsentScreen component. The
 * spinner picture is prepared first, then the backdrop, spinner and hidden panel are created under
 * one root, and the component is added after them so that its handles can be filled from finished
 * objects. With acceptByTap a small helper on a separate root watches the panel and clicks Accept
 * through the same button a player uses.
 */
#include "scene/ConsentScreen.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/UiStyle.h"
#include "services/ConsentScreen.h"
#include "shop/ArtCanvas.h"
#include "shop/CosmeticsArt.h"

namespace Orlix::scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr const char* kSpinnerSprite = "consent_spinner";

// Twelve dots round a circle, fading from the leading one.
void RegisterSpinner() {
    // A recipe registered by an earlier build of the screen is kept, so building again does not
    // register the name twice.
    if (CosmeticsArt::HasRecipe(kSpinnerSprite)) {
        return;
    }
    CosmeticsArt::Register(kSpinnerSprite, [] {
        constexpr int kSize = 240;
        ArtCanvas c(kSize, kSize);
        constexpr int kDots = 12;
        for (int i = 0; i < kDots; ++i) {
            // The dots stand 30 degrees apart on a circle of radius 88 round the centre 120, 120.
            // The last one, i = 11, has alpha 255 - 198 = 57 and radius 16 - 6.6 = 9.4. Alpha must
            // stay within 0 to 255 for the cast, so more than 15 dots would need a smaller step
            // than 18.
            const float angle = static_cast<float>(i) * 6.2831853f / kDots;
            const float x = kSize / 2.0f + std::cos(angle) * 88.0f;
            const float y = kSize / 2.0f - std::sin(angle) * 88.0f;
            const auto alpha = static_cast<unsigned char>(255 - i * 18);
            c.FillCircle(x, y, 16.0f - static_cast<float>(i) * 0.6f, ArtColor::From({255, 255, 255, alpha}));
        }
        std::vector<engine::Bitmap> frames;
        frames.push_back(c.Take());
        return frames;
    });
}

GameObject* Child(GameObject* parent, const char* name, Vector2 at, Vector2 size) {
    GameObject* o = parent->CreateChild(name);
    o->transform()->SetAnchoredPosition(at);
    o->transform()->SetSizeDelta(size);
    return o;
}

engine::Text* Label(GameObject* parent, const char* name, Vector2 at, Vector2 size, const char* text,
                    float fontSize) {
    auto* label = Child(parent, name, at, size)->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(Color::white());
    // Takes no raycasts, so a label laid over a button leaves the tap to the button.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* MakeButton(GameObject* parent, const char* name, Vector2 at, Vector2 size, const char* text,
                           ButtonLook look) {
    GameObject* object = Child(parent, name, at, size);
    object->AddComponent<engine::Image>()->SetColor(Color::FromRgba8(40, 52, 92));
    auto* button = object->AddComponent<engine::Button>();
    UiStyle::DressButton(object, size, look, nullptr);
    Label(object, "Label", {0, 0}, size, text, UiStyle::LabelSize(look));
    return button;
}

// Taps Accept once the terms panel shows, as a player who accepts would.
class ConsentAutoAccept final : public engine::Cloneable<ConsentAutoAccept, engine::Behaviour> {
public:
    engine::ObjectHandle<ConsentScreen> screen;

    void Update() override {
        // The handle is looked up again on each update and a null ends the call, so the helper can
        // outlast the screen.
        ConsentScreen* consent = screen.Get();
        if (consent == nullptr) {
            return;
        }
        GameObject* panel = consent->panelConsent.Get();
        engine::Button* accept = consent->btnAccept.Get();
        // activeInHierarchy also takes the parents into account: once the canvas root is switched
        // off, the panel counts as hidden even if its own flag is still on, and the clicking
        // stops.
        if (panel != nullptr && accept != nullptr && panel->activeInHierarchy()) {
            accept->Click();
        }
    }
};

}  // namespace

ConsentScreen* BuildConsentScreen(engine::Scene& scene, bool acceptByTap) {
    // Registered before Ensure asks for it by name; the image further down refers to the picture
    // by that same name.
    RegisterSpinner();
    CosmeticsArt::Ensure(kSpinnerSprite);

    GameObject* root = scene.CreateObject(kConsentCanvas);
    root->transform()->SetSizeDelta({1080, 1920});
    root->AddComponent<engine::Canvas>()->SetSortingOrder(100);
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->SetColor(Color::FromRgba8(18, 24, 44));

    GameObject* spinner = Child(root, "Loading", {0, 0}, {160, 160});
    auto* spinnerImage = spinner->AddComponent<engine::Image>();
    spinnerImage->SetSprite(kSpinnerSprite);
    spinnerImage->SetRaycastTarget(false);

    GameObject* panel = Child(root, "PanelConsent", {0, 0}, {900, 900});
    panel->AddComponent<engine::Image>()->SetColor(Color::FromRgba8(40, 52, 92));
    UiStyle::DressPopup(panel, {900, 900});
    UiStyle::AddTextShadow(Label(panel, "Title", {0, 260}, {820, 100}, "Your privacy", 60), {3, -4});
    Label(panel, "Text", {0, 40}, {800, 300},
          "Orlix Pour uses your data to show adverts that suit you and to learn how the game is played, "
          "so that we can make it better. You can read how we handle your data in our privacy policy.",
          40);
    engine::Button* privacy =
        MakeButton(panel, "BtnConsentURL", {0, -170}, {480, 110}, "Privacy policy", ButtonLook::Popup);
    engine::Button* accept =
        MakeButton(panel, "BtnAccept", {0, -330}, {400, 130}, "Accept", ButtonLook::Next);
    // Built switched off while the spinner stays on, so the canvas opens in its waiting state.
    panel->SetActive(false);

    auto* consent = root->AddComponent<ConsentScreen>();
    consent->canvasConsent = engine::ObjectHandle<GameObject>(root);
    consent->loadingObj = engine::ObjectHandle<GameObject>(spinner);
    consent->panelConsent = engine::ObjectHandle<GameObject>(panel);
    consent->btnConsentURL = engine::ObjectHandle<engine::Button>(privacy);
    consent->btnAccept = engine::ObjectHandle<engine::Button>(accept);
    if (acceptByTap) {
        // On its own root: the screen's canvas is switched off once consent is settled.
        scene.CreateObject("ConsentAutoAccept")->AddComponent<ConsentAutoAccept>()->screen =
            engine::ObjectHandle<ConsentScreen>(consent);
    }
    return consent;
}

}  // namespace Orlix::scene
