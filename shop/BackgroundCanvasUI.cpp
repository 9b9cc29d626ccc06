/*
 * Builds the backdrop tree in Create, finds its four images by child name in BindParts, and
 * dresses them in SetTheme from the GameResources held in the Pool. The catalogue must therefore
 * be in the Pool before the first SetTheme. The child names are the only link between building and
 * binding, so both must change together.
 */
#include "shop/BackgroundCanvasUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/Pool.h"
#include "shop/CosmeticsArt.h"
#include "shop/GameResources.h"

namespace Orlix {

namespace {

// Gives null when the child or its Image is missing; SetSprite and SetTheme accept that and skip
// the image.
engine::Image* ImageNamed(engine::GameObject* root, const char* name) {
    engine::GameObject* child = root != nullptr ? root->Find(name) : nullptr;
    return child != nullptr ? child->GetComponent<engine::Image>() : nullptr;
}

engine::Image* MakeFullScreen(engine::GameObject* parent, const char* name) {
    engine::GameObject* object = parent->CreateChild(name);
    engine::RectTransform* rect = object->transform();
    // Anchors on opposite corners with no size delta make the image follow its parent's size.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* image = object->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

void BackgroundCanvasUI::Awake() {
    BindParts();
}

void BackgroundCanvasUI::BindParts() {
    backgroundSimple = ImageNamed(gameObject(), "BackgroundSimple");
    backgroundTile = ImageNamed(gameObject(), "BackgroundTile");
    blurImage = ImageNamed(gameObject(), "BlurImage");
    backgroundTop = ImageNamed(gameObject(), "BackgroundTop");
}

void BackgroundCanvasUI::SetTheme(ThemeType themeType) {
    const ThemeData::Param& p = Orlix::Pool::Get<GameResources>()->themeData.GetThemeParamByType(themeType);
    // The pictures are drawn before they are assigned, so the images find them in the sprite
    // library.
    for (const engine::SpriteRef* sprite : {&p.backgroundTile, &p.backgroundSimple, &p.backgroundTop}) {
        CosmeticsArt::Ensure(sprite->name);
    }
    SetSprite(backgroundTile, p.backgroundTile, std::nullopt);
    SetSprite(backgroundSimple, p.backgroundSimple, p.backgroundColor);
    SetSprite(backgroundTop, p.backgroundTop, std::nullopt);
    // Only the colour is set here; Create leaves the blur inactive and SetTheme does not show it.
    if (blurImage != nullptr) {
        blurImage->SetColor(p.blurColor);
    }
}

void BackgroundCanvasUI::SetSprite(engine::Image* image, const engine::SpriteRef& sprite,
                                   std::optional<engine::Color> color) {
    if (image == nullptr) {
        return;
    }
    // Tile and top pass no colour, so they show only with a sprite. The simple background also
    // passes the theme's colour, so a theme without a plain picture still shows a flat tint.
    const bool shown = !sprite.empty() || (color.has_value() && !(*color == engine::Color::white()));
    image->gameObject()->SetActive(shown);
    image->SetSprite(sprite);
    image->SetColor(color.value_or(engine::Color::white()));
}

BackgroundCanvasUI* BackgroundCanvasUI::Create(engine::GameObject* parent) {
    engine::GameObject* root = parent->CreateChild("BackgroundTheme");
    root->transform()->SetAnchorMin({0.0f, 0.0f});
    root->transform()->SetAnchorMax({1.0f, 1.0f});
    root->transform()->SetSizeDelta({0.0f, 0.0f});
    // Drawing order: plain tint, tiled pattern over it, the top decoration, then the popup blur.
    MakeFullScreen(root, "BackgroundSimple");
    MakeFullScreen(root, "BackgroundTile");
    engine::Image* top = MakeFullScreen(root, "BackgroundTop");
    engine::RectTransform* topRect = top->transform();
    // Both anchors and the pivot sit on the top edge, so the band keeps the full width and hangs
    // 520 units down.
    topRect->SetAnchorMin({0.0f, 1.0f});
    topRect->SetAnchorMax({1.0f, 1.0f});
    topRect->SetPivot({0.5f, 1.0f});
    topRect->SetSizeDelta({0.0f, 520.0f});
    engine::Image* blur = MakeFullScreen(root, "BlurImage");
    blur->gameObject()->SetActive(false);
    auto* ui = root->AddComponent<BackgroundCanvasUI>();
    // Binds at once, so the caller can use SetTheme on the result without relying on Awake having
    // run.
    ui->BindParts();
    return ui;
}

}  // namespace Orlix
