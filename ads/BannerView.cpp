#include "ads/BannerView.h"

#include "ads/AdCreative.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSize.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/AdNetwork.h"

namespace Orlix {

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
    markObject->transform()->SetAnchoredPosition({490.0f, 0.0f});
    markObject->transform()->SetSizeDelta({70.0f, 36.0f});
    auto* mark = markObject->AddComponent<engine::Text>();
    mark->SetText("Ad");
    mark->SetFontSize(26);
    mark->SetColor(engine::Color::FromRgba8(120, 120, 130));
    mark->SetRaycastTarget(false);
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
    if (!visible || banner.creative == m_ShownCreative) {
        return;
    }
    m_ShownCreative = banner.creative;
    const AdCreative creative = AdCreative::Pick(banner.creative);
    if (engine::Image* image = swatch.Get()) {
        image->SetSprite(creative.tubePicture);
        image->SetColor(creative.tubePicture ? engine::Color::white() : creative.accent);
        image->SetPreserveAspect(true);
    }
    if (engine::Text* label = text.Get()) {
        label->SetText(creative.themeName.empty() ? "Orlix Pour - new themes every week"
                                                  : "Try the " + creative.themeName + " theme in Orlix Pour");
    }
}

}  // namespace Orlix
