/*
 * Fills one shop cell with a tube, theme or ball preview. BindParts looks up the cell's parts and
 * keeps handles to them, and the drawing methods work only through those handles, so binding has
 * to come first. SetItemContent then switches the holders by type and passes the index on to the
 * matching drawing method. A part that was not found is skipped, so a cell may carry only some of
 * them.
 */
#include "gameplay/ShopTabItemContent.h"

#include "config/GameConfig.h"
#include "framework/Pool.h"
#include "l10n/LocalizationWrapper.h"
#include "shop/CosmeticsArt.h"
#include "shop/GameResources.h"
#include "shop/GameResourcesLoader.h"
#include "shop/ShopCatalog.h"

namespace Orlix {

namespace {

void SetActive(const engine::ObjectHandle<engine::GameObject>& handle, bool on) {
    if (engine::GameObject* object = handle.Get()) {
        object->SetActive(on);
    }
}

}  // namespace

// Can be run again: both icon lists are cleared before they are refilled, so no preview is listed
// twice. Without an object of its own it returns early and the old handles stay.
void ShopTabItemContent::BindParts() {
    engine::GameObject* root = gameObject();
    if (root == nullptr) {
        return;
    }
    engine::GameObject* tubes = root->Find(kTubes);
    imageTube = engine::ObjectHandle<engine::GameObject>(tubes);
    imageTubeIcon.clear();
    if (tubes != nullptr) {
        for (Orlix::TubeImage* icon : tubes->GetComponentsInChildren<Orlix::TubeImage>(true)) {
            imageTubeIcon.emplace_back(icon);
        }
    }
    imageThemeHolder = engine::ObjectHandle<engine::GameObject>(root->Find(kThemeHolder));
    engine::GameObject* theme = root->Find(kTheme);
    imageTheme = engine::ObjectHandle<engine::Image>(theme != nullptr ? theme->GetComponent<engine::Image>()
                                                                      : nullptr);
    engine::GameObject* tile = root->Find(kThemeChild);
    imageThemeChild =
        engine::ObjectHandle<engine::Image>(tile != nullptr ? tile->GetComponent<engine::Image>() : nullptr);
    engine::GameObject* name = root->Find(kThemeText);
    textTheme =
        engine::ObjectHandle<engine::Text>(name != nullptr ? name->GetComponent<engine::Text>() : nullptr);
    engine::GameObject* balls = root->Find(kBalls);
    imageBall = engine::ObjectHandle<engine::GameObject>(balls);
    imageBallIcon.clear();
    if (balls != nullptr) {
        // Only direct children are taken, in child order. A picture's place in the list later
        // picks its sprite and colour, and a child without an image takes no place.
        for (const auto& child : balls->children()) {
            if (auto* picture = child->GetComponent<engine::Image>()) {
                imageBallIcon.emplace_back(picture);
            }
        }
    }
}

// Any type other than Theme and Tube is drawn as a ball set.
void ShopTabItemContent::SetItemContent(ShopItemType type, int index) {
    SetActive(imageTube, type == ShopItemType::Tube);
    SetActive(imageThemeHolder, type == ShopItemType::Theme);
    SetActive(imageBall, type == ShopItemType::Ball);
    if (type == ShopItemType::Theme) {
        SetItemTheme(index);
    } else if (type == ShopItemType::Tube) {
        // SetItemTube expects a skin id, so the shop position is translated first; themes and
        // balls take the position as it is.
        SetItemTube(ShopCatalog::GetTubeShopIndex(index));
    } else {
        SetItemBall(index);
    }
    // The name line belongs to themes: a content drawn for a theme before does not keep it.
    if (engine::Text* text = textTheme.Get()) {
        // The name object sits beside the theme holder, not below it, so hiding the holder does
        // not hide the name.
        text->gameObject()->SetActive(type == ShopItemType::Theme);
    }
}

void ShopTabItemContent::SetItemTube(int tubeId) {
    for (const auto& handle : imageTubeIcon) {
        Orlix::TubeImage* icon = handle.Get();
        if (icon == nullptr) {
            continue;
        }
        // A preview otherwise finds its parts when it awakes; binding here lets it be dressed
        // before that.
        icon->BindParts();
        icon->ShowTubeSkin(tubeId);
        // Read after the skin is applied, because dressing can change the pedestal. A missing or
        // switched-off pedestal counts as height 0.
        const float pedestalHeight = icon->pedestal != nullptr && icon->pedestal->gameObject()->activeSelf()
                                         ? icon->pedestal->size().y
                                         : 0.0f;
        engine::RectTransform* rect = icon->gameObject()->transform();
        // The height is set outright, not added, so drawing again does not push the preview
        // higher. A pedestal 50 high gives y = 10; x is kept.
        rect->SetAnchoredPosition({rect->anchoredPosition().x, pedestalHeight / 5.0f});
    }
}

void ShopTabItemContent::SetItemBall(int index) {
    const std::vector<ListBallInTheme>& sets = Orlix::Pool::Get<GameResources>()->listBallSprite;
    // A bad index or an empty set leaves the pictures as they were. The empty test also protects
    // the modulo below from a zero divisor.
    if (index < 0 || index >= static_cast<int>(sets.size()) || sets[static_cast<std::size_t>(index)].sprites.empty()) {
        return;
    }
    const std::vector<engine::SpriteRef>& sprites = sets[static_cast<std::size_t>(index)].sprites;
    const ColorData& colours = Orlix::Pool::Get<GameConfig>()->colorData;
    for (std::size_t i = 0; i < imageBallIcon.size(); ++i) {
        engine::Image* picture = imageBallIcon[i].Get();
        if (picture == nullptr) {
            continue;
        }
        // Sprites repeat when there are more pictures than sprites: with 3 sprites, pictures 0 to
        // 4 show 0, 1, 2, 0, 1. The colour uses the unwrapped i.
        const engine::SpriteRef& sprite = sprites[i % sprites.size()];
        CosmeticsArt::Ensure(sprite.name);
        picture->SetSprite(sprite);
        picture->SetColor(colours.GetColor(static_cast<int>(i), false));
    }
}

void ShopTabItemContent::SetItemTheme(int index) {
    const std::vector<ThemeType>& themes = ShopCatalog::ListThemeByShop();
    // An index outside the list leaves the previous theme's picture and name in place.
    if (index < 0 || index >= static_cast<int>(themes.size())) {
        return;
    }
    const ThemeType theme = themes[static_cast<std::size_t>(index)];
    const bool isNight = theme == ThemeType::NightV1;
    const ThemeData::Param& p = Orlix::Pool::Get<GameResources>()->themeData.GetThemeParamByType(theme);
    // The theme's pictures are drawn on first use (nothing happens without a display).
    for (const engine::SpriteRef* sprite :
         {&p.backgroundShop, &p.backgroundTop, &p.backgroundSimple, &p.backgroundTile}) {
        if (!sprite->empty()) {
            CosmeticsArt::Ensure(sprite->name);
        }
    }
    if (engine::Image* image = imageTheme.Get()) {
        // Every theme, the night one too, shows its own backdrop (a plain black square told the
        // player nothing); the night theme adds its star tile over it.
        image->SetColor(engine::Color::white());
        const bool hasShop = !p.backgroundShop.empty();
        if (hasShop) {
            image->SetSprite(p.backgroundShop);
        } else {
            image->SetSprite(!p.backgroundTop.empty() ? p.backgroundTop : p.backgroundSimple);
        }
        engine::RectTransform* rect = image->gameObject()->transform();
        // Size and scale are both written on either path, so a reused cell keeps nothing from its
        // last theme. The backdrop ends up 864 by 1536 after scaling.
        rect->SetSizeDelta(hasShop ? engine::Vector2{344.0f, 344.0f} : engine::Vector2{1080.0f, 1920.0f});
        const float scale = hasShop ? 1.0f : 0.8f;
        rect->SetLocalScale({scale, scale, 1.0f});
    }
    if (engine::Image* child = imageThemeChild.Get()) {
        // Set for every theme, so a tile left on by the night theme goes off again.
        child->gameObject()->SetActive(isNight);
        if (isNight) {
            child->SetSprite(p.backgroundTile);
        }
    }
    if (engine::Text* text = textTheme.Get()) {
        Orlix::LocalizationWrapper::Translation(
            textTheme, ShopCatalog::ThemeNameTerm(GameResourcesLoader::ThemeTypeName(theme)));
        text->SetColor(p.textMainColor);
    }
}

}  // namespace Orlix
