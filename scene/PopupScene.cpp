// The popups of the popup container and the reward effects (declared in ScreenScene.h).
#include <string>

#include "engine/ui/CanvasSize.h"
#include "engine/ui/Image.h"
#include "platform/SystemLanguage.h"
#include "scene/SceneWidgets.h"
#include "scene/ScreenScene.h"
#include "scene/ShopPopupScene.h"
#include "scene/UiStyle.h"
#include "ui/ButtonLanguage.h"
#include "ui/CardBase.h"
#include "ui/EffectCoinClaim.h"
#include "ui/EffectReceiveItem.h"
#include "ui/GamePopups.h"
#include "ui/PopupLanguage.h"
#include "ui/PopupLive.h"
#include "ui/UIGroup.h"

namespace Orlix::scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// How many coins can fly at once.
constexpr int kFlyingCoins = 10;

// Wrapped text in a box of 780 by 160, for wording that is fixed when the scene is built. The
// object is named "Text" each time, so a second body in one popup could not be told apart by name.
engine::Text* Body(GameObject* popup, Vector2 at, const std::string& text, float size = 44) {
    engine::Text* body = Label(popup, "Text", at, {780, 160}, text, size);
    body->SetWordWrap(true);
    return body;
}

// Fills a panel its caller has already made. The restart, full and buy groups lie on the same
// area, each with its own buttons, so they stand for three states of one popup and switching state
// means switching groups. The texts created empty here have to be filled before the buy group is
// shown.
void BuildLivePopup(PopupLive* live) {
    GameObject* panel = live->gameObject();
    GameObject* restartGroup = Child(panel, "RestartGroup", {0, 0}, {900, 600}, false);
    Label(restartGroup, "Text", {0, 80}, {800, 100}, "Restart costs a life", 44);
    live->restartGroup = engine::ObjectHandle<GameObject>(restartGroup);
    live->btnRestart = ButtonOf(restartGroup, "BtnRestart", {0, -150}, {300, 120}, "Restart");
    GameObject* fullGroup = Child(panel, "FullLiveGroup", {0, 0}, {900, 600}, false);
    Picture(fullGroup, "Heart", {0, 110}, {150, 150}, icon::kHeart);
    Label(fullGroup, "Text", {0, -20}, {800, 100}, "Your lives are full", 44);
    live->fullLiveGroup = engine::ObjectHandle<GameObject>(fullGroup);
    live->btnOk = ButtonOf(fullGroup, "BtnOk", {0, -190}, {300, 120}, "OK", ButtonLook::PopupGreen);
    GameObject* buyGroup = Child(panel, "BuyLiveGroup", {0, 0}, {900, 600}, false);
    live->buyLiveGroup = engine::ObjectHandle<GameObject>(buyGroup);
    // Title under the ribbon, the heart with the lives, then "Next Live in!" over the time left.
    live->txtBuyLiveTitle =
        engine::ObjectHandle<engine::Text>(Label(buyGroup, "Title", {0, 155}, {760, 60}, "", 46));
    // The heart and the lives text after it share the centre {0, 60}, so the number reads as
    // printed on the heart; move them together.
    Picture(buyGroup, "Heart", {0, 60}, {120, 120}, icon::kHeart);
    live->txtLive =
        engine::ObjectHandle<engine::Text>(Label(buyGroup, "TxtLive", {0, 60}, {120, 80}, "", 48));
    live->txtDescription =
        engine::ObjectHandle<engine::Text>(Label(buyGroup, "TxtDescription", {0, -35}, {800, 60}, "", 34));
    live->txtCountdown =
        engine::ObjectHandle<engine::Text>(Label(buyGroup, "TxtCountdown", {0, -100}, {400, 70}, "", 40));
    // Buy and OK stand side by side: 300 wide around -170 and 170, they span -320 to -20 and 20 to
    // 320, a gap of 40.
    live->btnBuy = ButtonOf(buyGroup, "BtnBuy", {-170, -210}, {300, 120}, "", ButtonLook::PopupGreen);
    GameObject* buy = live->btnBuy.Get()->gameObject();
    // The coin's right edge, -80 + 30 = -50, is where the price box begins (30 - 80), so a wider
    // price box would run under the coin.
    Picture(buy, "Coin", {-80, 0}, {60, 60}, icon::kCoin);
    live->txtCoin = engine::ObjectHandle<engine::Text>(Label(buy, "TxtCoin", {30, 0}, {160, 70}, "", 44));
    live->btnBuyLiveOK = ButtonOf(buyGroup, "BtnBuyLiveOK", {170, -210}, {300, 120}, "OK");
    // Hangs on the panel and not on a group, so it stays available whichever group is active.
    live->buttonClose = CloseButton(panel);
}

// A round toggle with its icon and the red cross drawn over it while it is off.
engine::ObjectHandle<engine::Button> Toggle(GameObject* popup, const char* name, Vector2 at,
                                            const char* iconSprite, const char* caption,
                                            engine::ObjectHandle<GameObject>& cancel) {
    // Returns the button's handle and hands the cross back through the cancel reference, so one
    // call fills two fields of the popup.
    engine::ObjectHandle<engine::Button> button =
        ButtonOf(popup, name, at, {170, 150}, "", ButtonLook::Round, iconSprite);
    cancel = engine::ObjectHandle<GameObject>(
        Picture(button.Get()->gameObject(), "Cancel", {0, 0}, {110, 110}, icon::kCross, false)->gameObject());
    // The caption belongs to the popup, not to the button, so its place is worked out from the
    // button's: for a button at y 230, whose lower edge is at 155, it is centred at 120 and its
    // top reaches 150.
    Label(popup, std::string(name) + "Caption", {at.x, at.y - 110}, {260, 60}, caption, 36);
    return button;
}

// Two toggles on top, then a grid of captioned buttons made from a local table.
void BuildSettings(GameObject* container) {
    const Vector2 size{900, 960};
    auto* popup = PopupPanel<PopupSetting>(container, "PopupSetting", "SETTINGS", size);
    GameObject* object = popup->gameObject();
    popup->ButtonSound =
        Toggle(object, "ButtonSound", {-160, 230}, icon::kSound, "Sound", popup->m_CancelSound);
    popup->buttonVibrate =
        Toggle(object, "ButtonVibrate", {160, 230}, icon::kVibrate, "Vibration", popup->m_CancelVibrate);
    struct Row {
        const char* name;
        const char* label;
        const char* icon;
        Vector2 at;
        // A pointer to member names the popup field that receives the button, so a further button
        // needs a table row and a field but no new code in the loop.
        engine::ObjectHandle<engine::Button> PopupSetting::*field;
    };
    // Two columns of 360 wide buttons around -200 and 200 leave 40 between them; rows 150 apart
    // with a height of 120 leave 30.
    const Row rows[] = {
        {"ButtonShop", "Shop", icon::kShop, {-200, -10}, &PopupSetting::buttonShop},
        {"ButtonLanguage", "Language", icon::kGlobe, {200, -10}, &PopupSetting::buttonLanguage},
        {"ButtonGiftCode", "Gift Code", icon::kTicket, {-200, -160}, &PopupSetting::buttonGiftCode},
        {"ButtonFeedback", "Support", icon::kMail, {200, -160}, &PopupSetting::buttonFeedback},
        {"ButtonPrivacy", "Privacy", icon::kShield, {-200, -310}, &PopupSetting::buttonPrivacy},
        {"ButtonLvl", "Levels", icon::kStar, {200, -310}, &PopupSetting::buttonLvl},
    };
    for (const Row& row : rows) {
        engine::ObjectHandle<engine::Button> button = ButtonOf(object, row.name, row.at, {360, 120}, "");
        GameObject* b = button.Get()->gameObject();
        // Icon and caption are added by hand because the button is made with an empty caption,
        // which leaves room to set them side by side.
        Picture(b, "Icon", {-120, 0}, {76, 76}, row.icon);
        // Clear of the icon (its right edge at -82): a long caption shrinks, it never runs under it.
        Label(b, "Caption", {50, 0}, {220, 90}, row.label, 42);
        popup->*row.field = button;
    }
    // The Levels button stays hidden until other code switches it on. This has to follow the loop,
    // which is what fills the handle.
    popup->buttonLvl.Get()->gameObject()->SetActive(false);
    popup->buttonClose = CloseButton(object, size);
}

// The stars are plain pictures and the answer comes from the two buttons. The autoplay in
// GameSession clicks buttonNoThank when this popup is active over a level end, so that handle must
// stay filled.
void BuildRating(GameObject* container) {
    auto* popup = PopupPanel<PopupRating>(container, "PopupRating", "ENJOYING IT?");
    GameObject* object = popup->gameObject();
    GameObject* stars = Child(object, "Stars", {0, 110}, {600, 130});
    for (int i = 0; i < 5; ++i) {
        // Centres run from -220 to 220 in steps of 110, the width of a star, so the five touch and
        // take 550 of the 600 wide row.
        Picture(stars, "Star" + std::to_string(i), {-220.0f + 110.0f * static_cast<float>(i), 0}, {110, 110},
                icon::kStar);
    }
    Body(object, {0, -20}, "Tell us what you think with a rating!", 40);
    popup->buttonRate =
        ButtonOf(object, "ButtonRate", {170, -210}, {320, 130}, "Love it!", ButtonLook::PopupGreen);
    popup->buttonNoThank = ButtonOf(object, "ButtonNoThank", {-170, -210}, {320, 130}, "No, thanks");
}

// Start is the one button built here, and GameSession's autoplay clicks it as soon as the popup is
// active.
void BuildLevelPreview(GameObject* container) {
    auto* popup = PopupPanel<PopupLevelPreview>(container, "PopupLevelPreview", "LEVEL 1", {800, 560});
    GameObject* object = popup->gameObject();
    // "LEVEL 1" is just the text the panel is built with; the handle lets the popup put the
    // current level there.
    popup->txtTitle = engine::ObjectHandle<engine::Text>(object->Find("Title")->GetComponent<engine::Text>());
    popup->preview = engine::ObjectHandle<GameObject>(Child(object, "Preview", {0, 20}, {700, 240}));
    Picture(popup->preview.Get(), "Stars", {0, 30}, {160, 160}, icon::kStar);
    Label(popup->preview.Get(), "Text", {0, -90}, {700, 70}, "Sort the colours to win!", 40);
    popup->btnStart = ButtonOf(object, "BtnStart", {0, -180}, {340, 130}, "Start", ButtonLook::PopupGreen);
}

// The active state of Skip matters beyond this popup: GameSession's autoplay takes it as the sign
// that the offer is ready, and clicks Play only once Skip is active.
void BuildBonusLevel(GameObject* container) {
    auto* popup = PopupPanel<PopupBonusLevel>(container, "PopupBonusLevel", "BONUS LEVEL");
    GameObject* object = popup->gameObject();
    Picture(object, "Gift", {0, 110}, {170, 170}, icon::kGift);
    Body(object, {0, -40}, "A special level with bigger tubes!", 42);
    popup->btnPlay = ButtonOf(object, "BtnPlay", {170, -210}, {320, 130}, "Play", ButtonLook::PopupGreen);
    // Sticks out over the button's upper left corner: it spans x -165 to -95 and y 24 to 80, while
    // the button ends at -160 and 65.
    engine::Image* ad =
        Panel(popup->btnPlay.Get()->gameObject(), "AdsIcon", {-130, 52}, {70, 56}, Color::white());
    // Lies on top of Play, so it must let taps through to the button.
    ad->SetRaycastTarget(false);
    UiStyle::DressAdTag(ad->gameObject());
    popup->adsIcon = engine::ObjectHandle<GameObject>(ad->gameObject());
    popup->btnSkip = ButtonOf(object, "BtnSkip", {-170, -210}, {320, 130}, "Skip");
}

void BuildQuitBonus(GameObject* container) {
    auto* popup = PopupPanel<PopupQuitBonusLevel>(container, "PopupQuitBonusLevel", "QUIT BONUS LEVEL?");
    GameObject* object = popup->gameObject();
    Body(object, {0, 40}, "The bonus level ends and the next level starts.", 42);
    popup->btnQuit = ButtonOf(object, "BtnQuit", {0, -190}, {340, 130}, "Quit", ButtonLook::PopupGreen);
    popup->buttonClose = CloseButton(object);
}

// One button per language, captioned in its own language (never translated).
void BuildLanguagePopup(PopupLanguage* popup) {
    using platform::SystemLanguage;
    // The order here is the order on screen, from top to bottom.
    const std::pair<SystemLanguage, const char*> languages[] = {{SystemLanguage::English, "English"},
                                                                {SystemLanguage::French, "Français"},
                                                                {SystemLanguage::German, "Deutsch"},
                                                                {SystemLanguage::Japanese, "日本語"},
                                                                {SystemLanguage::Korean, "한국어"}};
    // Rows start at 150 and go down by 100, so the five stand at 150, 50, -50, -150 and -250, with
    // 12 between buttons of height 88. A further language would land at -350 and needs the panel's
    // height checked.
    float y = 150.0f;
    for (const auto& [language, caption] : languages) {
        // The object's name comes from LanguageName and not from the caption, so it does not
        // depend on the native spelling.
        GameObject* object = MakeButton(popup->gameObject(), "Btn" + platform::LanguageName(language), {0, y},
                                        {460, 88}, caption);
        auto* button = object->AddComponent<ButtonLanguage>();
        button->languageName = language;
        button->btn = engine::ObjectHandle<engine::Button>(object->GetComponent<engine::Button>());
        // Picks up the caption text that MakeButton created below the button, so no second label
        // is needed.
        button->txtLanguage =
            engine::ObjectHandle<engine::Text>(object->GetComponentInChildren<engine::Text>());
        y -= 100.0f;
    }
    popup->buttonClose = CloseButton(popup->gameObject());
}

}  // namespace

// Builds the popups as children of one container. The lives and language builders receive a
// finished panel from PopupPanel, while the others create their own. GameSession later finds some
// of them by type through UIGroup, so one popup of each type is expected.
void BuildPopups(GameObject* container) {
    auto* loading = PopupPanel<PopupLoadingHint>(container, "PopupLoadingHint", "HINT", {700, 420});
    Body(loading->gameObject(), {0, -30}, "Finding the best move...", 42);
    BuildHintSkillPopup(container);
    BuildBonusLevel(container);
    BuildQuitBonus(container);
    BuildLivePopup(PopupPanel<PopupLive>(container, "PopupLive", "LIVES"));
    BuildLevelPreview(container);
    BuildSettings(container);
    BuildRating(container);
    BuildShopPopup(container);
    BuildLanguagePopup(PopupPanel<PopupLanguage>(container, "PopupLanguage", "LANGUAGE"));
}

// Needs a valid ui whose coin bar has already been built, because the bar is read once, here, and
// not looked up again.
void BuildEffects(GameObject* container, Orlix::UIGroup* ui) {
    GameObject* coinsObject = Child(container, "EffectCoinClaim", {0, 0}, engine::kCanvasSize);
    auto* coins = coinsObject->AddComponent<Orlix::EffectCoinClaim>();
    GameObject* group = Child(coinsObject, "EffectCoins", {0, 0}, engine::kCanvasSize, false);
    coins->EffectCoins = engine::ObjectHandle<GameObject>(group);
    // A fixed set of coins made in advance at the group's centre; the effect gets their handles
    // and can fly at most kFlyingCoins of them without creating more.
    for (int i = 0; i < kFlyingCoins; ++i) {
        coins->effectCoins.emplace_back(
            Picture(group, "Coin" + std::to_string(i), {0, 0}, {80, 80}, icon::kCoin, false)->gameObject());
    }
    // The coins fly to the bar's icon. With no bar yet, coinDes is left unset.
    if (CoinBarUI* bar = ui->coinBarUI.Get()) {
        coins->coinDes = bar->coinIcon;
    }

    // A dark sheet over the whole canvas, about three quarters opaque (190 of 255), so the scene
    // stays faintly visible behind the card.
    GameObject* receive = Panel(container, "EffectReceiveItem", {0, 0}, engine::kCanvasSize,
                                Color::FromRgba8(6, 10, 30, 190), false)
                              ->gameObject();
    auto* effect = receive->AddComponent<Orlix::EffectReceiveItem>();
    effect->glowEffect = engine::ObjectHandle<GameObject>(
        Picture(receive, "GlowEffect", {0, 80}, {700, 700}, icon::kStar, false)->gameObject());
    // Tints the star a pale yellow at 150 of 255 opacity, so it reads as a glow and not as a solid
    // star.
    effect->glowEffect.Get()->GetComponent<engine::Image>()->SetColor(Color::FromRgba8(255, 236, 140, 150));
    // The card object carries CardBase and holds two faces of the same size and place, so turning
    // the card comes down to swapping which face is active.
    GameObject* cardObject = Child(receive, "Card", {0, 80}, {420, 560});
    auto* card = cardObject->AddComponent<Orlix::CardBase>();
    GameObject* down =
        Panel(cardObject, "FaceDown", {0, 0}, {420, 560}, Color::FromRgba8(90, 120, 230))->gameObject();
    UiStyle::DressButton(down, {420, 560}, ButtonLook::Aid, icon::kGift);
    // The faces borrow the button look but are not buttons, so they take no taps; the same goes
    // for the front face below.
    down->GetComponent<engine::Image>()->SetRaycastTarget(false);
    GameObject* up = Panel(cardObject, "FaceUp", {0, 0}, {420, 560}, Color::white(), false)->gameObject();
    UiStyle::DressButton(up, {420, 560}, ButtonLook::Aid, nullptr);
    up->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The item drawn on the face, as the shop's cells draw it.
    GameObject* content = BuildShopItemContent(up, "ShopTabItemContent", 1.0f);
    // The content is a child of the front face, so it is hidden and shown together with it.
    effect->shopTabItemContent = engine::ObjectHandle<GameObject>(content);
    card->faceDown = engine::ObjectHandle<GameObject>(down);
    card->faceUp = engine::ObjectHandle<GameObject>(up);
    effect->cardEffect = engine::ObjectHandle<Orlix::CardBase>(card);
    effect->buttonClaim =
        ButtonOf(receive, "ButtonClaim", {0, -420}, {360, 140}, "Claim", ButtonLook::PopupGreen);
    // Starts hidden, so the reward cannot be claimed until other code shows the button. Its top
    // edge at -350 is 150 below the card's lower edge at -200.
    effect->buttonClaim.Get()->gameObject()->SetActive(false);
}

}  // namespace Orlix::scene
