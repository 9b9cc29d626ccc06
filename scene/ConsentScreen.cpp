/*
 * Builds the consent canvas in code: a dark backdrop, a spinner and a terms panel that starts
 * switched off, all wired into a ConsentScreen component handed back to the caller. The spinner's
 * picture is registered as a drawing recipe and made ready before the image names it. With
 * acceptByTap, a helper object checks the panel on each update and clicks the same Accept button a
 * player would use. Deciding when the panel shows and what the buttons do is left to
 * ConsentScreen.
 */
#include "scene/ConsentScreen.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/SceneWidgets.h"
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
constexpr const char* kConsentText =
    "Orlix Pour uses your data to show adverts that suit you and to learn how the game is played, so that "
    "we can make it better. You can read how we handle your data in our privacy policy.";

// Twelve dots round a circle, fading from the leading one.
void RegisterSpinner() {
    // A second scene built in the same process finds the recipe already registered, so the call
    // can be repeated.
    if (CosmeticsArt::HasRecipe(kSpinnerSprite)) {
        return;
    }
    CosmeticsArt::Register(kSpinnerSprite, [] {
        constexpr int kSize = 240;
        ArtCanvas c(kSize, kSize);
        constexpr int kDots = 12;
        // Dots sit 30 degrees apart at radius 88. The first has alpha 255 and radius 16; the last,
        // i = 11, has 255 - 198 = 57 and 16 - 6.6 = 9.4, so alpha fits in a byte. With more dots
        // the step of 18 must shrink: i = 15 would give -15.
        for (int i = 0; i < kDots; ++i) {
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

// Taps Accept once the terms panel shows, as a player who accepts would.
class ConsentAutoAccept final : public engine::Cloneable<ConsentAutoAccept, engine::Behaviour> {
public:
    engine::ObjectHandle<ConsentScreen> screen;

    // The screen and its parts are looked up through handles each time, so one that is gone just
    // ends the update. The click repeats on each update for as long as the panel stays active in
    // the hierarchy.
    void Update() override {
        ConsentScreen* consent = screen.Get();
        if (consent == nullptr) {
            return;
        }
        GameObject* panel = consent->panelConsent.Get();
        engine::Button* accept = consent->btnAccept.Get();
        if (panel != nullptr && accept != nullptr && panel->activeInHierarchy()) {
            accept->Click();
        }
    }
};

}  // namespace

ConsentScreen* BuildConsentScreen(engine::Scene& scene, bool acceptByTap) {
    RegisterSpinner();
    CosmeticsArt::Ensure(kSpinnerSprite);

    GameObject* root = scene.CreateObject(kConsentCanvas);
    root->transform()->SetSizeDelta({1080, 1920});
    // Above the UI canvas, which sorts at 10, and level with the adverts' canvas at 100; the
    // developer overlay at 200 still draws over it.
    root->AddComponent<engine::Canvas>()->SetSortingOrder(100);
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->SetColor(Color::FromRgba8(18, 24, 44));

    GameObject* spinner = engine::widgets::Child(root, "Loading", {0, 0}, {160, 160});
    auto* spinnerImage = spinner->AddComponent<engine::Image>();
    spinnerImage->SetSprite(kSpinnerSprite);
    spinnerImage->SetRaycastTarget(false);

    GameObject* panel = engine::widgets::Child(root, "PanelConsent", {0, 0}, {900, 900});
    panel->AddComponent<engine::Image>()->SetColor(Color::FromRgba8(40, 52, 92));
    UiStyle::DressPopup(panel, {900, 900});
    UiStyle::AddTextShadow(Label(panel, "Title", {0, 260}, {820, 100}, "Your privacy", 60), {3, -4});
    Label(panel, "Text", {0, 30}, {800, 260}, kConsentText, 40);
    engine::ObjectHandle<engine::Button> privacy =
        ButtonOf(panel, "BtnConsentURL", {0, -170}, {560, 110}, "Privacy policy", ButtonLook::Popup);
    engine::ObjectHandle<engine::Button> decline =
        ButtonOf(panel, "BtnDecline", {-200, -330}, {360, 130}, "Decline", ButtonLook::Popup);
    engine::ObjectHandle<engine::Button> accept =
        ButtonOf(panel, "BtnAccept", {200, -330}, {360, 130}, "Accept", ButtonLook::PopupGreen);
    // With the panel off, activeInHierarchy() is false, which holds the automatic tap back until
    // the panel is switched on.
    panel->SetActive(false);

    auto* consent = root->AddComponent<ConsentScreen>();
    consent->canvasConsent = engine::ObjectHandle<GameObject>(root);
    consent->loadingObj = engine::ObjectHandle<GameObject>(spinner);
    consent->panelConsent = engine::ObjectHandle<GameObject>(panel);
    consent->btnConsentURL = privacy;
    consent->btnAccept = accept;
    consent->btnDecline = decline;
    if (acceptByTap) {
        // On its own root: the screen's canvas is switched off once consent is settled.
        scene.CreateObject("ConsentAutoAccept")->AddComponent<ConsentAutoAccept>()->screen =
            engine::ObjectHandle<ConsentScreen>(consent);
    }
    return consent;
}

}  // namespace Orlix::scene
