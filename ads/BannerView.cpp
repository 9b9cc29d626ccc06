/*
 * Builds the banner strip once under the canvas, then keeps it in step with the ad network by
 * polling its state on each update. Build attaches the view to the canvas itself and holds the
 * strip's parts through handles, so hiding the strip leaves the view's own object active to show
 * it again. Update rewrites picture and text only when the creative or the language differs from
 * the remembered pair. Taps go straight back to the network.
 */
#include "ads/BannerView.h"

#include "ads/AdCreative.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSize.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "l10n/LocalizationStore.h"
#include "l10n/LocalizationWrapper.h"
#include "sdk/AdNetwork.h"
#include "shop/ShopCatalog.h"

namespace Orlix {

// Measured from the canvas centre: half the canvas down, then 28 up (half of 56), so the strip's
// lower edge meets the canvas's.
engine::Vector2 BannerView::Position() {
    return {0.0f, -engine::kCanvasHeight / 2.0f + kHeight / 2.0f};
}

BannerView* BannerView::Build(engine::GameObject* canvas) {
    auto* view = canvas->AddComponent<BannerView>();
    engine::GameObject* object = canvas->CreateChild("BannerBottom");
    object->transform()->SetAnchoredPosition(Position());
    object->transform()->SetSizeDelta({engine::kCanvasWidth, kHeight});
    object->AddComponent<engine::Image>()->SetColor(engine::Color::white());
    object->AddComponent<engine::Button>()->AddListener([] { sdk::AdNetwork::ClickBanner(); });
    view->strip = engine::ObjectHandle<engine::GameObject>(object);

    // Centred at -470 with a width of 90, it covers -515 to -425; the 12 taken off the height
    // leaves 6 above and below. None of the strip's children catch raycasts, which leaves taps to
    // the strip's button.
    engine::GameObject* swatchObject = object->CreateChild("Swatch");
    swatchObject->transform()->SetAnchoredPosition({-470.0f, 0.0f});
    swatchObject->transform()->SetSizeDelta({90.0f, kHeight - 12.0f});
    auto* swatch = swatchObject->AddComponent<engine::Image>();
    swatch->SetRaycastTarget(false);
    view->swatch = engine::ObjectHandle<engine::Image>(swatch);

    engine::GameObject* textObject = object->CreateChild("Text");
    textObject->transform()->SetSizeDelta({engine::kCanvasWidth - 240.0f, kHeight});
    auto* text = textObject->AddComponent<engine::Text>();
    text->SetFontSize(30);
    text->SetColor(engine::Color::FromRgba8(40, 46, 72));
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    view->text = engine::ObjectHandle<engine::Text>(text);

    engine::GameObject* markObject = object->CreateChild("AdMark");
    // Right-aligned a little inside the strip's end, whatever the word's length in the language.
    markObject->transform()->SetAnchoredPosition({465.0f, 0.0f});
    markObject->transform()->SetSizeDelta({120.0f, 36.0f});
    auto* mark = markObject->AddComponent<engine::Text>();
    Orlix::LocalizationStore::Instance().Manage(mark, "AD");  // the advert mark, in the player's language
    mark->SetFontSize(24);
    mark->SetWordWrap(false);
    mark->SetAlignment(engine::TextAnchor::MiddleRight);
    mark->SetColor(engine::Color::FromRgba8(120, 120, 130));
    mark->SetRaycastTarget(false);
    // Hidden until Update finds a banner both visible and loaded.
    object->SetActive(false);
    return view;
}

void BannerView::Update() {
    engine::GameObject* object = strip.Get();
    if (object == nullptr) {
        return;
    }
    const sdk::AdNetwork::BannerState banner = sdk::AdNetwork::Banner();
    const bool visible = banner.visible && banner.loaded;
    object->SetActive(visible);
    const std::string language = Orlix::LocalizationWrapper::CurrentLanguage();
    // While hidden nothing is written and the remembered pair stays, so a language changed in the
    // meantime is caught at the next showing.
    if (!visible || (banner.creative == m_ShownCreative && language == m_ShownLanguage)) {
        return;
    }
    m_ShownCreative = banner.creative;
    m_ShownLanguage = language;
    const AdCreative creative = AdCreative::Pick(banner.creative);
    if (engine::Image* image = swatch.Get()) {
        image->SetSprite(creative.tubePicture);
        // White leaves a picture's own colours untouched; without a picture the plain image is
        // filled with the accent.
        image->SetColor(creative.tubePicture ? engine::Color::white() : creative.accent);
        image->SetPreserveAspect(true);
    }
    if (engine::Text* label = text.Get()) {
        label->SetText(Text(creative.themeName));
    }
}

std::string BannerView::Text(const std::string& themeName) {
    using Orlix::LocalizationWrapper;
    if (themeName.empty()) {
        return LocalizationWrapper::GetTranslation(kTextNoTheme);
    }
    // The theme name is translated on its own first, because it goes into {0} of the sentence.
    const std::string name = LocalizationWrapper::GetTranslation(ShopCatalog::ThemeNameTerm(themeName));
    return LocalizationWrapper::Compose({LocalizeContent(kTextTheme, true, name)});
}

}  // namespace Orlix
