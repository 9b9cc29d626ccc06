/*
 * Builds the advert card once, hidden, and then drives it each frame from the ad network's current
 * display. Update passes the elapsed real time to the network first, then asks it for a display:
 * with none the card is switched off, with one Present fills the card in. The network owns the
 * advert's state, so the close button only informs the network, and the card disappears when
 * Update next finds no display. The view remembers the last creative shown, so pictures and title
 * are set only when it changes.
 */
#include "ads/AdOverlayView.h"

#include <cmath>

#include "ads/AdCreative.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSize.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "l10n/LocalizationStore.h"
#include "l10n/LocalizationWrapper.h"
#include "shop/ShopCatalog.h"

namespace Orlix {

namespace {

using engine::Color;
using engine::GameObject;
using engine::widgets::Panel;

// The advert's labels show terms (and the player's language): they fit their boxes as every such label does.
engine::Text* Label(GameObject* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                    const std::string& text, float fontSize, Color color = Color::white()) {
    engine::Text* label = engine::widgets::Label(parent, name, at, size, text, fontSize, color);
    LocalizationStore::FitLabel(*label);
    return label;
}

}  // namespace

// The component goes on the canvas and not on the card's root, which Update switches on and off,
// so hiding the card does not deactivate the object that carries Update. The parts are kept as
// handles whose Get can return null, and Present checks each one before use.
AdOverlayView* AdOverlayView::Build(GameObject* canvas) {
    auto* view = canvas->AddComponent<AdOverlayView>();
    // The backdrop covers the whole canvas and takes every tap while the advert is up.
    engine::Image* backdrop =
        Panel(canvas, "HouseAdvert", {0, 0}, engine::kCanvasSize, Color::FromRgba8(8, 10, 20, 235));
    GameObject* root = backdrop->gameObject();
    view->root = engine::ObjectHandle<GameObject>(root);
    Panel(root, "Card", {0, 40}, {900, 1400}, Color::FromRgba8(250, 250, 252));
    view->picture =
        engine::ObjectHandle<engine::Image>(Panel(root, "Picture", {0, 190}, {840, 1000}, Color::white()));
    view->picture.Get()->SetPreserveAspect(true);
    view->tube =
        engine::ObjectHandle<engine::Image>(Panel(root, "Tube", {0, 120}, {180, 560}, Color::white()));
    view->tube.Get()->SetPreserveAspect(true);
    view->title = engine::ObjectHandle<engine::Text>(
        Label(root, "Title", {0, -420}, {840, 90}, "Orlix Pour", 60, Color::FromRgba8(30, 36, 64)));
    view->caption = engine::ObjectHandle<engine::Text>(
        Label(root, "Caption", {0, -510}, {840, 70}, "", 38, Color::FromRgba8(70, 78, 110)));
    engine::Image* mark = Panel(root, "AdMark", {-390, 700}, {100, 60}, Color::FromRgba8(250, 196, 40));
    // The advert mark, in the player's language.
    LocalizationStore::Instance().Manage(
        Label(mark->gameObject(), "Text", {0, 0}, {100, 60}, "AD", 38, Color::FromRgba8(30, 30, 30)), "AD");
    engine::Image* timer = Panel(root, "Countdown", {0, -600}, {420, 90}, Color::FromRgba8(30, 36, 64));
    view->countdown =
        engine::ObjectHandle<engine::Text>(Label(timer->gameObject(), "Text", {0, 0}, {420, 90}, "", 44));
    engine::Image* close = Panel(root, "BtnCloseAd", {390, 700}, {100, 100}, Color::FromRgba8(30, 36, 64));
    close->gameObject()->AddComponent<engine::Button>()->AddListener([] { sdk::AdNetwork::Close(); });
    Label(close->gameObject(), "Text", {0, 0}, {100, 100}, "X", 52);
    view->closeButton = engine::ObjectHandle<GameObject>(close->gameObject());
    root->SetActive(false);
    return view;
}

// A rewarded advert watched to its end reports the reward whatever time is left. Otherwise the
// seconds are rounded up, so 4.2 left reads as 5 and 0.3 as 1, and the text asking for a tap on X
// comes only when nothing is left.
std::string AdOverlayView::CountdownText(const sdk::AdNetwork::Display& display) {
    if (display.format == sdk::AdNetwork::Format::Rewarded && display.IsWatchedToEnd()) {
        return LocalizationWrapper::GetTranslation("Reward earned");
    }
    const int seconds = static_cast<int>(std::ceil(display.SecondsLeft()));
    if (seconds <= 0) {
        return LocalizationWrapper::GetTranslation("Tap X to close");
    }
    const char* term = display.format == sdk::AdNetwork::Format::Rewarded ? "Reward in {0} s" : "{0} s";
    return LocalizationWrapper::Compose({LocalizeContent(term, true, std::to_string(seconds))});
}

std::string AdOverlayView::CaptionText(const sdk::AdNetwork::Display& display) {
    return LocalizationWrapper::GetTranslation(display.format == sdk::AdNetwork::Format::Rewarded
                                                   ? "Watch to the end to earn your reward"
                                                   : "New looks in the shop");
}

void AdOverlayView::Update() {
    const double now = engine::Time::realtimeSinceStartup();
    // The first frame has no earlier reading, so it counts as 0 seconds; otherwise the whole time
    // since start-up would be passed to the network at once.
    const double elapsed = m_LastRealtime ? now - *m_LastRealtime : 0.0;
    m_LastRealtime = now;
    // Runs before the checks below, so the network's clock moves on with no advert on screen and
    // even when the root is gone, and the display read next already includes this frame's time.
    sdk::AdNetwork::Advance(static_cast<float>(elapsed));
    GameObject* object = root.Get();
    if (object == nullptr) {
        return;
    }
    const auto display = sdk::AdNetwork::CurrentDisplay();
    if (!display) {
        object->SetActive(false);
        // Forgets the creative, so the next advert is picked afresh even when it has the same
        // number as the last one.
        m_ShownCreative = -1;
        return;
    }
    object->SetActive(true);
    Present(*display);
}

void AdOverlayView::Present(const sdk::AdNetwork::Display& display) {
    if (display.creative != m_ShownCreative) {
        m_ShownCreative = display.creative;
        const AdCreative creative = AdCreative::Pick(display.creative);
        if (engine::Image* image = picture.Get()) {
            image->SetSprite(creative.themePicture);
            // Without a picture the panel is filled with the theme's accent. White is set again
            // for a picture, so that an accent left by an earlier advert does not stay on it.
            image->SetColor(creative.themePicture ? Color::white() : creative.accent);
        }
        if (engine::Image* image = tube.Get()) {
            image->SetSprite(creative.tubePicture);
            // The theme's own picture already shows its tubes; a skin alone is shown when it has none.
            image->gameObject()->SetActive(creative.tubePicture && !creative.themePicture);
        }
        if (engine::Text* text = title.Get()) {
            text->SetText(creative.themeName.empty()
                              ? "Orlix Pour"
                              : "Orlix Pour - " + LocalizationWrapper::GetTranslation(
                                                      ShopCatalog::ThemeNameTerm(creative.themeName)));
        }
    }
    // These can change while one advert stays up, so they are refreshed on every call and not only
    // with a new creative.
    if (engine::Text* text = caption.Get()) {
        text->SetText(CaptionText(display));
    }
    if (engine::Text* text = countdown.Get()) {
        text->SetText(CountdownText(display));
    }
    if (GameObject* button = closeButton.Get()) {
        button->SetActive(display.CanClose());
    }
}

}  // namespace Orlix
