#include "scene/ShopPopupScene.h"

#include <string>

#include "ads/ButtonShowRewardWithDelay.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "gameplay/PopupShopTab.h"
#include "gameplay/ShopTabItem.h"
#include "gameplay/ShopTabItemContent.h"
#include "gameplay/TubeImage.h"
#include "scene/SceneWidgets.h"
#include "scene/UiStyle.h"
#include "shop/ShopCatalog.h"
#include "ui/BaseTab.h"
#include "ui/ScreenHooks.h"
#include "ui/ShopTabScrollPagination.h"
#include "ui/ShopTabScrollSnap.h"

namespace Orlix::scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Page and cell sizes of the grids.
constexpr Vector2 kPageSize{960, 1180};
constexpr Vector2 kCellSize{400, 370};
// The grid is drawn at this scale, centred this far below the panel's centre, so its three rows fit
// between the tabs and the page dots, and the dots between the rows and the tube hint.
constexpr float kGridScale = 0.86f;
constexpr float kGridCentreY = -42.0f;

// Makes a picture that takes no presses. A null sprite leaves the image without one, which suits a
// flat colour or a part whose picture is set later.
engine::Image* Sprite(GameObject* parent, const std::string& name, Vector2 at, Vector2 size,
                      const char* sprite, Color color = Color::white()) {
    auto* image = Child(parent, name, at, size)->AddComponent<engine::Image>();
    if (sprite != nullptr) {
        image->SetSprite(sprite);
    }
    image->SetColor(color);
    // A picture laid over a button would otherwise catch the press meant for the button below it.
    image->SetRaycastTarget(false);
    return image;
}

// A button dressed like the popups' own, with a label; answers the label.
engine::Text* ShopButton(GameObject* parent, const std::string& name, Vector2 at, Vector2 size,
                         ButtonLook look, const std::string& text, engine::Button** button,
                         const char* icon = nullptr) {
    GameObject* object = Child(parent, name, at, size);
    // The image has to be there before DressButton, which looks it up and sets the face on what it
    // finds.
    object->AddComponent<engine::Image>();
    *button = object->AddComponent<engine::Button>();
    // No icon goes in here, because DressButton would centre it; the icon below is placed at the
    // left end instead.
    UiStyle::DressButton(object, size, look, nullptr);
    if (icon != nullptr) {
        // The icon's centre is 62 units in from the left edge: on a 420 wide button that is x =
        // -148, so the 70 wide icon spans -183 to -113. The label moves 30 to the right to make
        // room for it.
        Sprite(object, "Icon", {-size.x / 2 + 62, 3}, {70, 70}, icon)->SetPreserveAspect(true);
    }
    return Label(object, "Label", {icon != nullptr ? 30.0f : 0.0f, 0}, size, text, UiStyle::LabelSize(look));
}

// A preview of one tube skin: the parts TubeImage dresses, under a holder that scales it down.
void TubePreview(GameObject* parent, const std::string& name, Vector2 at, float scale) {
    // The scale sits on the holder, so everything inside keeps its full 136 by 480 layout. At a
    // scale of 0.55 the preview shows at about 75 by 264.
    GameObject* holder = Child(parent, name, at, {136, 480});
    holder->transform()->SetLocalScale({scale, scale, 1});
    GameObject* image = Child(holder, "TubeImage", {0, 0}, {136, 480});
    Child(image, "PedestalGroup", {0, 0}, {136, 480});
    GameObject* pedestal = Child(image, "Pedestal", {0, 0}, {136, 40});
    Sprite(pedestal, "Image", {0, 0}, {136, 40}, nullptr);
    GameObject* config = Child(image, "TubeConfig", {0, 0}, {136, 480});
    // Three layers of liquid behind the glass, so the skin is seen as it is played.
    const Color layers[] = {Color::FromRgba8(70, 150, 255), Color::FromRgba8(255, 150, 60),
                            Color::FromRgba8(240, 90, 160)};
    for (int k = 0; k < 3; ++k) {
        GameObject* layer = config->CreateChild("Layer" + std::to_string(k));
        auto* rect = layer->transform();
        // Anchors are fractions of the parent and the size delta is zero, so a layer fills exactly
        // the span between them. The three layers stack without gaps: 0.06 to 0.23, 0.23 to 0.40
        // and 0.40 to 0.57 of the height.
        rect->SetAnchorMin({0.2f, 0.06f + 0.17f * static_cast<float>(k)});
        rect->SetAnchorMax({0.8f, 0.06f + 0.17f * static_cast<float>(k + 1)});
        rect->SetSizeDelta({0, 0});
        auto* band = layer->AddComponent<engine::Image>();
        band->SetColor(layers[k]);
        band->SetRaycastTarget(false);
    }
    Sprite(config, "Tube", {0, 0}, {136, 480}, nullptr);
    Sprite(image, "Lid", {0, 0}, {136, 40}, nullptr);
    Sprite(image, "Faucet", {0, 0}, {60, 60}, nullptr);
    // TubeImage goes on last, when the named parts it dresses are all in place.
    image->AddComponent<Orlix::TubeImage>();
}

// The template of one grid cell (switched off; the popup copies it into the pages).
GameObject* CellTemplate(GameObject* parent) {
    GameObject* cell = Child(parent, "ShopTabItem", {0, 0}, kCellSize, false);
    auto* face = cell->AddComponent<engine::Image>();
    face->SetSprite("ui_btn_aid");
    cell->AddComponent<engine::Button>();
    // The highlight is 424 by 394, so it stands out 12 units past the cell on each side. As first
    // sibling it lies under the content, the lock and the tick.
    Sprite(cell, ShopTabItem::kSelect, {0, 0}, {kCellSize.x + 24, kCellSize.y + 24}, "ui_btn_popup_green",
           Color::white().WithAlpha(0.9f))
        ->transform()
        ->SetAsFirstSibling();

    BuildShopItemContent(cell, ShopTabItem::kContent, 1.0f);

    // Locked: a dark cover with a gift box that the random unlock opens.
    GameObject* lock = Child(cell, ShopTabItem::kLock, {0, 0}, kCellSize);
    Sprite(lock, "Cover", {0, 0}, {kCellSize.x - 24, kCellSize.y - 24}, "ui_btn_aid_cover");
    Sprite(lock, "Gift", {0, 10}, {150, 150}, icon::kStar)->SetPreserveAspect(true);
    Label(lock, "Question", {0, -130}, {300, 60}, "?", 52, Color::FromRgba8(255, 230, 140));
    auto* tick = UiStyle::Badge(cell, ShopTabItem::kTick, {kCellSize.x / 2 - 40, kCellSize.y / 2 - 40},
                                {64, 64}, "OK");
    tick->SetFontSize(26);
    // The component is added after the parts that carry its name constants, so they exist by the
    // time it starts.
    cell->AddComponent<ShopTabItem>();
    return cell;
}

ShopTabScrollSnap* Pager(GameObject* parent, const std::string& name, GameObject* pageTemplate,
                         GameObject* dotTemplate) {
    GameObject* view = Child(parent, name, {0, kGridCentreY}, kPageSize);
    view->transform()->SetLocalScale({kGridScale, kGridScale, 1});
    // The view catches the presses the pager turns into taps and swipes; it draws nothing. The pages
    // are clipped by a mask of the same size below it, and the dots, outside that mask, show.
    view->AddComponent<engine::Image>()->SetSprite("ui_clear");
    GameObject* clip = Child(view, "Clip", {0, 0}, kPageSize);
    clip->AddComponent<engine::Image>()->SetSprite("ui_clear");
    clip->GetComponent<engine::Image>()->SetRaycastTarget(false);
    clip->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    GameObject* pages = Child(clip, "Pages", {0, 0}, kPageSize);
    auto* snap = view->AddComponent<ShopTabScrollSnap>();
    snap->content = engine::ObjectHandle<GameObject>(pages);
    snap->prefabScrollViewTheme = engine::ObjectHandle<GameObject>(pageTemplate);
    snap->pageWidth = kPageSize.x + 120.0f;
    GameObject* dots = Child(parent, name + "Dots", {0, -660}, {600, 40});
    auto* pagination = dots->AddComponent<ShopTabScrollPagination>();
    pagination->prefabToggle = engine::ObjectHandle<GameObject>(dotTemplate);
    snap->pagination = engine::ObjectHandle<ShopTabScrollPagination>(pagination);
    // The dots belong to their grid's tab: they show and hide with it, under its rows.
    dots->SetParent(view);
    dots->transform()->SetAnchoredPosition({0, -620});
    return snap;
}

}  // namespace

GameObject* BuildShopItemContent(GameObject* parent, const char* name, float scale) {
    GameObject* content = Child(parent, name, {0, 0}, kCellSize);
    content->transform()->SetLocalScale({scale, scale, 1});
    GameObject* tubes = Child(content, ShopTabItemContent::kTubes, {0, -20}, kCellSize);
    TubePreview(tubes, "Tube0", {0, 0}, 0.55f);
    GameObject* themeHolder = Child(content, ShopTabItemContent::kThemeHolder, {0, 22}, {340, 250});
    themeHolder->AddComponent<engine::Image>()->SetColor(Color::white());
    themeHolder->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    engine::Image* theme = Sprite(themeHolder, "Theme", {0, 0}, {344, 344}, nullptr);
    Sprite(theme->gameObject(), "Tile", {0, 0}, {1080, 1920}, nullptr, Color::white().WithAlpha(0.5f));
    Label(content, ShopTabItemContent::kThemeText, {0, -150}, {360, 60}, "", 40);
    // A ball set: a row of its balls (the content shows it only for ball sets).
    GameObject* balls = Child(content, ShopTabItemContent::kBalls, {0, 0}, {360, 100}, false);
    for (int i = 0; i < 4; ++i) {
        Sprite(balls, "Ball" + std::to_string(i), {-135.0f + 90.0f * static_cast<float>(i), 0}, {80, 80}, nullptr)
            ->SetRaycastTarget(false);
    }
    content->AddComponent<ShopTabItemContent>();
    return content;
}

// Both functions capture nothing, so they stay valid for as long as the hooks do, and installing
// them a second time just sets the same ones again.
void InstallShopItemHooks() {
    Orlix::ScreenHooks& hooks = Orlix::ScreenHooks::Get();
    hooks.tubeShopIndex = [](int tubeType) { return ShopCatalog::GetTubeShopIndex(tubeType); };
    // `index` is a shop index (for tubes a grid position, as the shop's cells take it).
    hooks.drawShopItem = [](GameObject* content, int tab, int index) {
        // The tab arrives as a plain int and is checked before it is cast to ShopItemType; a value
        // outside the item types draws nothing. The index is passed on as it is.
        if (content == nullptr || tab < 0 || tab > static_cast<int>(ShopItemType::Theme)) {
            return;
        }
        auto* item = content->GetComponent<ShopTabItemContent>();
        // The object itself is tried first and then its children, so a caller may pass either the
        // content or something that holds it.
        item = item != nullptr ? item : content->GetComponentInChildren<ShopTabItemContent>(true);
        if (item != nullptr) {
            // Binding comes first on each call, so the hook does not rely on the parts having been
            // bound before.
            item->BindParts();
            item->SetItemContent(static_cast<ShopItemType>(tab), index);
            return;
        }
        // A bare tube picture (the gift bar's) shows the skin at that grid position.
        auto* tube = content->GetComponent<Orlix::TubeImage>();
        tube = tube != nullptr ? tube : content->GetComponentInChildren<Orlix::TubeImage>(true);
        // A lone tube picture can show nothing but tubes, so for the other tabs it is left
        // unchanged. The grid position is turned into a skin index here, whereas SetItemContent
        // above takes the position directly.
        if (tube != nullptr && tab == static_cast<int>(ShopItemType::Tube)) {
            tube->ShowTubeSkin(ShopCatalog::GetTubeIndexFromShop(index));
        }
    };
}

PopupShopTab* BuildShopPopup(GameObject* popups) {
    GameObject* root = Child(popups, "PopupShopTab", {0, 0}, {1080, 1920}, false);
    auto* area = root->AddComponent<engine::Image>();
    area->SetSprite("ui_clear");
    Sprite(root, "Blur", {0, 0}, {1080 * 2, 1920 * 2}, nullptr, Color::FromRgba8(6, 10, 30, 170));

    GameObject* background = Child(root, "Background", {0, -40}, {1040, 1640});
    Sprite(background, "Frame", {0, 0}, {1040 + 68, 1640 + 68}, "ui_panel");
    Child(root, "BackgroundPositionPhone", {0, -40}, {10, 10});
    Child(root, "BackgroundPositionTablet", {0, -20}, {10, 10});
    Sprite(background, "Header", {0, 790}, {658, 148}, "ui_panel_header")->SetPreserveAspect(false);

    auto* shop = root->AddComponent<PopupShopTab>();
    shop->blur = engine::ObjectHandle<GameObject>(root->Find("Blur"));
    shop->transformBackground = engine::ObjectHandle<GameObject>(background);
    shop->backgroundPositionPhone = engine::ObjectHandle<GameObject>(root->Find("BackgroundPositionPhone"));
    shop->backgroundPositionTablet = engine::ObjectHandle<GameObject>(root->Find("BackgroundPositionTablet"));
    shop->textShopTitle =
        engine::ObjectHandle<engine::Text>(Label(background, "Title", {0, 796}, {600, 110}, "TUBE", 64));

    // Gold, under the title.
    GameObject* gold = Child(background, "Gold", {0, 660}, {300, 80});
    gold->AddComponent<engine::Image>()->SetSprite("ui_bar");
    gold->GetComponent<engine::Image>()->SetRaycastTarget(false);
    Sprite(gold, "Coin", {-118, 0}, {70, 70}, icon::kCoin)->SetPreserveAspect(true);
    shop->textMoney = engine::ObjectHandle<engine::Text>(Label(gold, "Text", {20, 0}, {220, 70}, "0", 44));

    // Tabs, in the order of the item types: balls, tubes, themes.
    const char* const names[] = {"Balls", "Tubes", "Themes"};
    for (int i = 0; i < 3; ++i) {
        const Vector2 at{-330.0f + 330.0f * static_cast<float>(i), 540};
        GameObject* tabObject = Child(background, std::string("Tab") + names[i], at, {300, 104});
        tabObject->AddComponent<engine::Image>()->SetSprite("ui_clear");
        auto* tab = tabObject->AddComponent<BaseTab>();
        tab->button = engine::ObjectHandle<engine::Button>(tabObject->AddComponent<engine::Button>());
        tab->imageNotSelect =
            engine::ObjectHandle<GameObject>(Sprite(tabObject, "NotSelected", {0, 0}, {300, 104},
                                                    "ui_btn_popup", Color::white().WithAlpha(0.6f))
                                                 ->gameObject());
        tab->imageSelect = engine::ObjectHandle<GameObject>(
            Sprite(tabObject, "Selected", {0, 0}, {300, 104}, "ui_btn_popup_green")->gameObject());
        Label(tabObject, "Label", {0, 0}, {300, 104}, names[i], 42);
    }

    // Templates, kept switched off under the popup.
    GameObject* templates = Child(root, "Templates", {0, 0}, {10, 10}, false);
    GameObject* pageTemplate = Child(templates, "Page", {0, 0}, kPageSize, false);
    GameObject* dotTemplate = Child(templates, "Dot", {0, 0}, {26, 26}, false);
    dotTemplate->AddComponent<engine::Image>()->SetSprite("ui_badge");
    dotTemplate->GetComponent<engine::Image>()->SetRaycastTarget(false);
    shop->prefabShopTabItem = engine::ObjectHandle<GameObject>(CellTemplate(templates));

    shop->shopTabTubeScrollSnap =
        engine::ObjectHandle<ShopTabScrollSnap>(Pager(background, "TubeSnap", pageTemplate, dotTemplate));
    shop->shopTabThemeScrollSnap =
        engine::ObjectHandle<ShopTabScrollSnap>(Pager(background, "ThemeSnap", pageTemplate, dotTemplate));
    shop->scrollViewTube =
        engine::ObjectHandle<GameObject>(Child(background, "ScrollViewTube", {0, 0}, kPageSize, false));
    shop->scrollViewTheme =
        engine::ObjectHandle<GameObject>(Child(background, "ScrollViewTheme", {0, 0}, kPageSize, false));
    GameObject* balls = Child(background, "ScrollViewBall", {0, -40}, kPageSize, false);
    Label(balls, "Text", {0, 120}, {900, 200}, "A random ball set for the ball style of play", 44);
    // The ball set in use.
    BuildShopItemContent(balls, PopupShopTab::kCurrentBallSet, 1.0f)->transform()->SetAnchoredPosition({0, -120});
    shop->scrollViewBall = engine::ObjectHandle<GameObject>(balls);

    shop->textTubeHint = engine::ObjectHandle<engine::Text>(
        Label(background, "TubeHint", {0, -625}, {900, 60}, PopupShopTab::kTubeHintSome, 36));

    engine::Button* random = nullptr;
    shop->textOpenRandom =
        engine::ObjectHandle<engine::Text>(ShopButton(background, "BtnOpenRandom", {-240, -730}, {420, 140},
                                                      ButtonLook::PopupGreen, "500", &random, icon::kCoin));
    shop->buttonWatchOpenRandom = engine::ObjectHandle<engine::Button>(random);
    engine::Button* advert = nullptr;
    engine::Text* advertText =
        ShopButton(background, "BtnWatchAd", {240, -730}, {420, 140}, ButtonLook::Popup, "+ 200", &advert);
    GameObject* advertObject = advert->gameObject();
    // Locked: a dark cover over the button while its countdown runs; the advert tag only while it
    // can be watched.
    GameObject* locked = Sprite(advertObject, "Disabled", {0, 0}, {420, 140}, "ui_btn_aid_cover",
                                Color::white().WithAlpha(0.85f))
                             ->gameObject();
    locked->SetActive(false);
    advertText->gameObject()->SetSiblingIndex(1 << 20);  // the text stays readable over the cover
    GameObject* tag = Sprite(advertObject, "AdTag", {-150, 52}, {90, 54}, nullptr)->gameObject();
    UiStyle::DressAdTag(tag);
    advertObject->SetActive(false);  // the reward button takes its parts before it wakes
    auto* reward = advertObject->AddComponent<ButtonShowRewardWithDelay>();
    reward->button = engine::ObjectHandle<engine::Button>(advert);
    reward->buttonText = engine::ObjectHandle<engine::Text>(advertText);
    reward->imageNormal = engine::ObjectHandle<GameObject>(tag);
    reward->imageDisable = engine::ObjectHandle<GameObject>(locked);
    advertObject->SetActive(true);
    shop->buttonWatchAd = engine::ObjectHandle<ButtonShowRewardWithDelay>(reward);

    engine::Button* close = nullptr;
    ShopButton(background, "BtnClose", {470, 790}, {110, 110}, ButtonLook::Close, "X", &close);
    shop->buttonClose = engine::ObjectHandle<engine::Button>(close);
    shop->SetUpPopup();
    return shop;
}

}  // namespace Orlix::scene
