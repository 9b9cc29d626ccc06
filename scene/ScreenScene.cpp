/*
 * Builds the level-end screens as object trees and hands their components to the UIGroup through
 * handles. BuildLevelEndScreens runs the two builders; each starts from a switched-off full-screen
 * frame, adds the screen's component, then creates the labels, pictures and buttons and stores
 * handles to them in its fields. Nothing here switches a screen on. TubePicture makes the scaled
 * glass tube that the gift bar uses, and InstallScreenHooks connects item drawing to the shop's
 * code. Child names are part of the contract, because some parts are fetched again by name with
 * Find.
 */
#include "scene/ScreenScene.h"

#include <string>

#include "engine/ui/CanvasSize.h"
#include "engine/ui/Image.h"
#include "gameplay/TubeImage.h"
#include "scene/SceneWidgets.h"
#include "scene/ShopPopupScene.h"
#include "scene/UiStyle.h"
#include "ui/CardBase.h"
#include "ui/EffectCoinClaim.h"
#include "ui/EffectReceiveItem.h"
#include "ui/GameOverSortWaterGroup.h"
#include "ui/GamePopups.h"
#include "ui/GroupGameOver.h"
#include "ui/PopupLive.h"
#include "ui/ScreenHooks.h"
#include "ui/UIGroup.h"

namespace Orlix::scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kGold = Color::FromRgba8(255, 208, 64);
const Color kRibbon = Color::FromRgba8(236, 84, 120);
const Color kRibbonDark = Color::FromRgba8(170, 50, 96);

// A full-screen level-end screen: a dim over the board, the rounded panel and the stars.
GameObject* LevelEndFrame(GameObject* canvas, const char* name) {
    // The last argument creates the frame switched off, so callers can add components and parts
    // before anything shows.
    GameObject* screen =
        Panel(canvas, name, {0, 0}, engine::kCanvasSize, Color::FromRgba8(0, 0, 0, 190), false)->gameObject();
    UiStyle::DressLevelComplete(screen);
    return screen;
}

// Builds two looks of the same screen. The second component is a GameOverSortWaterGroup but is
// stored through a GameOverGroup handle, so users of ui->gameOverGroupNew see the base type and
// can treat both looks alike.
void BuildOldScreens(GameObject* canvas, Orlix::UIGroup* ui) {
    GameObject* oldObject = LevelEndFrame(canvas, "GameOverGroupOld");
    auto* old = oldObject->AddComponent<GameOverGroup>();
    old->textGameOver = engine::ObjectHandle<engine::Text>(
        Label(oldObject, "Title", {0, 300}, {900, 160}, "LEVEL COMPLETE!", 80));
    UiStyle::AddTextShadow(old->textGameOver.Get(), {4, -6});
    old->nextBtn = engine::ObjectHandle<GameObject>(
        MakeButton(oldObject, "NextBtn", {0, -200}, {360, 150}, "Next", ButtonLook::Next));
    ui->gameOverGroupOld = engine::ObjectHandle<GameOverGroup>(old);

    GameObject* newObject = LevelEndFrame(canvas, "GameOverGroupNew");
    auto* sortWater = newObject->AddComponent<GameOverSortWaterGroup>();
    // The glow fades in as a whole; the pale star inside it keeps it soft.
    engine::Image* glow = Picture(newObject, "Glow", {0, 340}, {560, 560}, "ui_clear");
    // Shine is a child of the glow, so it moves and switches on or off with it; alpha 90 of 255
    // leaves it about 35% opaque.
    Picture(glow->gameObject(), "Shine", {0, 0}, {560, 560}, icon::kStar)
        ->SetColor(Color::FromRgba8(255, 244, 190, 90));
    sortWater->glow = engine::ObjectHandle<GameObject>(glow->gameObject());
    sortWater->titleIcon = engine::ObjectHandle<GameObject>(
        Picture(newObject, "TitleIcon", {0, 330}, {240, 240}, icon::kCrown)->gameObject());
    sortWater->textGameOver =
        engine::ObjectHandle<engine::Text>(Label(newObject, "Title", {0, -70}, {900, 140}, "", 76));
    UiStyle::AddTextShadow(sortWater->textGameOver.Get(), {4, -6});
    sortWater->nextBtn = engine::ObjectHandle<GameObject>(
        MakeButton(newObject, "NextBtn", {0, -260}, {360, 150}, "Next", ButtonLook::Next));
    ui->gameOverGroupNew = engine::ObjectHandle<GameOverGroup>(sortWater);
}

Orlix::GroupGameOverWinLose* BuildWinBanner(GameObject* screen) {
    GameObject* object = Child(screen, "GroupGameOverWinLose", {0, 300}, {1080, 300});
    // Rectangle2 is created first so that the front band draws over it. It spans -66 to 30
    // vertically and the front band -50 to 50, so 16 units of the dark ribbon show below, and 50
    // at each side (860 against 760 wide).
    auto* banner = object->AddComponent<Orlix::GroupGameOverWinLose>();
    // The back band, a darker ribbon slightly lower, then the front band with the cheer on it.
    banner->rectangle2 = engine::ObjectHandle<GameObject>(
        Panel(object, "Rectangle2", {0, -18}, {860, 96}, kRibbonDark)->gameObject());
    banner->rectangle1 = engine::ObjectHandle<GameObject>(
        Panel(object, "Rectangle1", {0, 0}, {760, 100}, kRibbon)->gameObject());
    for (const char* band : {"Rectangle1", "Rectangle2"}) {
        object->Find(band)->GetComponent<engine::Image>()->SetRaycastTarget(false);
        UiStyle::DressToast(object->Find(band));
    }
    // The colours are set again after DressToast, so the bands end up pink and dark pink whatever
    // tint the dressing applies.
    object->Find("Rectangle1")->GetComponent<engine::Image>()->SetColor(kRibbon);
    object->Find("Rectangle2")->GetComponent<engine::Image>()->SetColor(kRibbonDark);
    banner->textWinLost = engine::ObjectHandle<engine::Text>(
        Label(banner->rectangle1.Get(), "TextWinLost", {0, 0}, {740, 90}, "Great", 60));
    UiStyle::AddTextShadow(banner->textWinLost.Get(), {3, -4});
    // The crown spans 47 to 197 vertically, so its foot overlaps the front band's top edge (50) by
    // 3 units and it appears to sit on the ribbon.
    banner->imageCrown = engine::ObjectHandle<GameObject>(
        Picture(object, "ImageCrown", {0, 122}, {150, 150}, icon::kCrown)->gameObject());
    return banner;
}

// Gift and tube share the centre {0, 60}, as two alternative pictures of the reward; the tube
// starts switched off. The gold counter sits below them.
Orlix::GroupLevelGiftProgress* BuildGiftBar(GameObject* screen) {
    GameObject* object = Child(screen, "GroupLevelGiftProgress", {0, -170}, {700, 420});
    auto* bar = object->AddComponent<Orlix::GroupLevelGiftProgress>();
    GameObject* gift = Child(object, "GiftSet", {0, 60}, {240, 240});
    Picture(gift, "Gift", {0, 0}, {240, 240}, icon::kGift);
    // The cover: the same picture in shadow, cut from the top, so the gift shows from the bottom up.
    engine::Image* cover = Picture(gift, "GiftShadow", {0, 0}, {240, 240}, icon::kGift);
    cover->SetColor(Color::FromRgba8(20, 24, 50, 235));
    // With a vertical fill from the top, the fill amount is the share still in shadow: at 0.6 the
    // upper 60% is covered and the lower 40% of the gift shows. Progress therefore has to lower
    // the amount.
    cover->SetType(engine::ImageType::Filled);
    cover->SetFillMethod(engine::FillMethod::Vertical);
    cover->SetFillOrigin(engine::FillOrigin::Top);
    bar->m_GiftSet = engine::ObjectHandle<GameObject>(gift);
    bar->m_GiftShadow = engine::ObjectHandle<engine::Image>(cover);
    bar->m_TxtPercent =
        engine::ObjectHandle<engine::Text>(Label(gift, "TxtPercent", {0, -10}, {240, 80}, "0%", 52));
    UiStyle::AddTextShadow(bar->m_TxtPercent.Get(), {3, -4});
    Orlix::TubeImage* tube = TubePicture(object, "TubeImg", {0, 60}, 260);
    tube->gameObject()->SetActive(false);
    bar->tubeImg = engine::ObjectHandle<GameObject>(tube->gameObject());
    GameObject* gold = Child(object, "Gold", {0, -140}, {300, 90});
    // The bar only borrows a button's look: no Button component is added, and its raycast target
    // is switched off below, so it takes no taps.
    UiStyle::DressButton(Panel(gold, "Bar", {0, 0}, {300, 90}, kScenePanel)->gameObject(), {300, 90},
                         ButtonLook::Bar, nullptr);
    gold->Find("Bar")->GetComponent<engine::Image>()->SetRaycastTarget(false);
    Picture(gold, "Coin", {-100, 0}, {70, 70}, icon::kCoin);
    bar->textMoney =
        engine::ObjectHandle<engine::Text>(Label(gold, "TextMoney", {30, 0}, {180, 80}, "0", 48));
    return bar;
}

// Assembles the gift screen from the banner, the gift bar and a button group that starts switched
// off separately, so showing the screen does not show the buttons until the group is switched on
// too.
void BuildGiftScreen(GameObject* canvas, Orlix::UIGroup* ui) {
    GameObject* object = LevelEndFrame(canvas, "GroupGameOver");
    auto* screen = object->AddComponent<Orlix::GroupGameOver>();
    screen->textLevel =
        engine::ObjectHandle<engine::Text>(Label(object, "TextLevel", {0, 560}, {1000, 120}, "", 68));
    UiStyle::AddTextShadow(screen->textLevel.Get(), {4, -6});
    screen->gameOverWinLose = engine::ObjectHandle<Orlix::GroupGameOverWinLose>(BuildWinBanner(object));
    screen->levelGiftProgress = engine::ObjectHandle<Orlix::GroupLevelGiftProgress>(BuildGiftBar(object));
    GameObject* buttons = Child(object, "ButtonGroup", {0, -520}, {1080, 400}, false);
    screen->buttonGroup = engine::ObjectHandle<GameObject>(buttons);
    GameObject* gift =
        MakeButton(buttons, "ButtonGetGift", {0, 40}, {420, 130}, "Get Gift", ButtonLook::PopupGreen);
    UiStyle::DressAdTag(Panel(gift, "AdTag", {-170, 50}, {70, 56}, Color::white())->gameObject());
    gift->Find("AdTag")->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The caption keeps clear of the advert tag on the button's top left corner.
    gift->Find("Label")->transform()->SetSizeDelta({300, 100});
    // MakeButton gave the caption a width of 380, spanning -190 to 190, which would run under the
    // tag at -205 to -135. At 300 wide and centred on 30 it spans -120 to 180, leaving 15 units
    // free.
    gift->Find("Label")->transform()->SetAnchoredPosition({30, -6});
    screen->buttonGetGift = engine::ObjectHandle<engine::Button>(gift->GetComponent<engine::Button>());
    // The tap area below is a child of this button, so its offset of 130 cancels the button's -130
    // and centres it on the group, 520 under the screen's centre. Doubling the canvas makes it
    // reach from -2440 to 1400, past the screen's -960 to 960; a single canvas height would stop
    // at 440 and miss the top.
    GameObject* next = MakeButton(buttons, "ButtonNext", {0, -130}, {480, 150}, "Next", ButtonLook::Next);
    // Screen version 2: while no gift is offered a tap anywhere goes on.
    Panel(next, Orlix::GroupGameOver::kClickFullScreen, {0, 130}, engine::kCanvasSize * 2.0f,
          Color::FromRgba8(0, 0, 0, 0), false);
    screen->buttonNext = engine::ObjectHandle<engine::Button>(next->GetComponent<engine::Button>());
    // These names and the colour are only stored on the component; the button keeps the Next look
    // it was built with until something applies them.
    screen->btnNextSkinNormal = "ui_btn_green";
    screen->btnNextSkinWithGift = "ui_btn_popup";
    screen->btnNextTextColorWithGift = Color::FromRgba8(230, 236, 255);
    ui->gameOverGroup = engine::ObjectHandle<Orlix::GroupGameOver>(screen);
}

}  // namespace

// A glass tube drawn with a skin (the parts TubeImage looks for), at a scale that fits `height`.
Orlix::TubeImage* TubePicture(GameObject* parent, const char* name, Vector2 at, float height) {
    GameObject* root = Child(parent, name, at, {136, 479});
    // The parts are laid out at the tube's full size of 136 x 479 and the root scales them
    // together. For the gift bar's 260 the scale is about 0.54, making the glass about 74 wide.
    // The height covers the glass only: pedestal, lid and faucet reach slightly past it.
    const float scale = height / 479.0f;
    root->transform()->SetLocalScale({scale, scale, 1.0f});
    Child(root, "PedestalGroup", {0, 0}, {136, 479});
    GameObject* pedestal = Child(root, "Pedestal", {0, -230}, {160, 60});
    Panel(pedestal, "Image", {0, 0}, {160, 60}, Color::white())->SetRaycastTarget(false);
    GameObject* config = Child(root, "TubeConfig", {0, 0}, {136, 479});
    Panel(config, "Tube", {0, 0}, {136, 479}, Color::white())->SetRaycastTarget(false);
    Panel(root, "Lid", {0, 240}, {150, 50}, Color::white(), false)->SetRaycastTarget(false);
    Panel(root, "Faucet", {0, 250}, {60, 40}, Color::white(), false)->SetRaycastTarget(false);
    // Added last, so the named parts already exist whenever the component looks them up.
    return root->AddComponent<Orlix::TubeImage>();
}

// The shop's hooks also handle a bare TubeImage, so one installation covers both the shop cells
// and the gift bar's tube.
void InstallScreenHooks() {
    InstallShopItemHooks();
}

// Both builders write into `ui` without a check, so it must not be null.
void BuildLevelEndScreens(GameObject* canvas, Orlix::UIGroup* ui) {
    BuildOldScreens(canvas, ui);
    BuildGiftScreen(canvas, ui);
}

}  // namespace Orlix::scene
