// The shop popup in the real scene: marking, buying with the received-item card, selecting, paging
// and its tap rule, the advert lock-out, the board and backdrop while open, and its texts.
#include <gtest/gtest.h>

#include <vector>

#include "ads/ButtonShowRewardWithDelay.h"
#include "config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/CanvasRenderer.h"
#include "framework/Pool.h"
#include "gameplay/PopupShopTab.h"
#include "gameplay/ShopTabItemContent.h"
#include "gameplay/TubeImage.h"
#include "l10n/LocalizationWrapper.h"
#include "player/PlayerSecret.h"
#include "shop/GameResources.h"
#include "shop/ShopCatalog.h"
#include "tests/support/GameTestApp.h"
#include "ui/ShopTabScrollSnap.h"

using namespace Orlix;

namespace {

using testing_support::GameTestApp;

// The shop opened in the real scene.
class ShopPopupTest : public ::testing::Test {
protected:
    // Finds the popup by name on each call; the cast checks that the object under that name really
    // is a PopupShopTab.
    PopupShopTab& Shop() {
        auto* shop = dynamic_cast<PopupShopTab*>(app.UI().GetPopupNamed("PopupShopTab"));
        EXPECT_NE(shop, nullptr);
        return *shop;
    }
    void Open() {
        // As the coin bar and the shop button open it.
        Shop().Show();
        app.Frames(1);
    }
    // The result follows the order of the cells, so an index into it is a place in the shop and
    // not a skin or theme id.
    static std::vector<ShopTabItem::State> States(const PopupShopTab& shop, ShopItemType type) {
        std::vector<ShopTabItem::State> states;
        for (const ShopTabItem* cell : shop.Cells(type)) {
            states.push_back(cell->itemState);
        }
        return states;
    }

    // GoogleTest builds a new fixture for each test, so each one starts with its own app and
    // player. Overrides are passed when the app is built, which is why the flag tests below do not
    // use this fixture.
    GameTestApp app;
};

TEST_F(ShopPopupTest, OpensOnTheTubesTabWithCellsMarkedAndTheBoardHidden) {
    // The owned skins are set before the shop opens, so that its cells are marked from them.
    app.Player().unlockedTube = std::vector<int>{0, 1, 12};
    app.Player().currentTubeType = 12;
    // The first open ends on the tubes tab, whatever tab was asked for.
    Shop().Show(ShopItemType::Theme);
    app.Frames(1);
    PopupShopTab& shop = Shop();
    ASSERT_TRUE(shop.gameObject()->activeSelf());
    EXPECT_EQ(shop.currentTab, static_cast<int>(ShopItemType::Tube));
    EXPECT_EQ(shop.textShopTitle.Get()->text(), "TUBE");
    EXPECT_FALSE(app.Find("GamePlayCanvas/CurLevelTube")->activeSelf());

    const auto states = States(shop, ShopItemType::Tube);
    // There is one cell for each tube skin the game resources list, owned or not.
    ASSERT_EQ(states.size(), Orlix::Pool::Get<GameResources>()->listTube.size());
    EXPECT_EQ(states[0], ShopTabItem::State::Unlocked);   // skin 0
    // Shop order differs from id order: place 1 holds skin 12 and place 12 holds skin 1. Skin 12
    // is both owned and in use, and being in use decides its mark.
    EXPECT_EQ(states[1], ShopTabItem::State::Selected);   // skin 12
    EXPECT_EQ(states[12], ShopTabItem::State::Unlocked);  // skin 1
    EXPECT_EQ(states[2], ShopTabItem::State::Locked);
    // A locked cell shows its lock and no content; a selected one its mark.
    const ShopTabItem* locked = shop.Cells(ShopItemType::Tube)[2];
    EXPECT_TRUE(locked->gameObjectLock.Get()->activeSelf());
    EXPECT_FALSE(locked->itemContent.Get()->gameObject()->activeSelf());
    EXPECT_TRUE(shop.Cells(ShopItemType::Tube)[1]->imageSelect.Get()->activeSelf());
    // Skin 1 sits on the third page.
    EXPECT_EQ(shop.SnapOf(ShopItemType::Tube)->PageCount(), 4);

    // Closing the shop must bring back the board that opening it had hidden.
    shop.Hide();
    EXPECT_TRUE(app.Find("GamePlayCanvas/CurLevelTube")->activeSelf());
}

TEST_F(ShopPopupTest, RandomUnlockTakesTheExactPriceAndLocksTheButtonWhenGoldRunsOut) {
    const std::int64_t price = Orlix::Pool::Get<GameConfig>()->priceRandomTube;
    // The balance equals the price exactly, so the purchase must be allowed and must leave zero.
    app.Player().money = price;
    app.Player().unlockedTube = std::vector<int>{0};
    app.Player().currentTubeType = 0;
    Open();
    PopupShopTab& shop = Shop();
    ASSERT_TRUE(shop.buttonWatchOpenRandom.Get()->interactable()) << "gold equal to the price is enough";
    shop.buttonWatchOpenRandom.Get()->Click();
    app.Frames(1);
    EXPECT_EQ(app.Player().money, 0);
    ASSERT_EQ(app.Player().unlockedTube->size(), 2u);
    // The pick is random, so the test reads the new id from the end of the owned list instead of
    // expecting a fixed one.
    const int bought = app.Player().unlockedTube->back();
    EXPECT_NE(bought, 0);
    EXPECT_EQ(app.Player().currentTubeType, bought);
    // The id has to be turned into a shop place before it can index the cells; skin 1, for
    // example, is found at place 12.
    EXPECT_EQ(
        States(shop, ShopItemType::Tube)[static_cast<std::size_t>(ShopCatalog::GetTubeShopIndex(bought))],
        ShopTabItem::State::Selected);
    // Claiming the card is what turns the pager, so the page is read only afterwards. It is
    // compared with the page of the bought skin, which may be the first.
    app.UI().ReceiveItemEffect()->OnClickClaim();
    EXPECT_EQ(shop.SnapOf(ShopItemType::Tube)->CurrentPage(),
              ShopCatalog::PageOf(ShopCatalog::GetTubeShopIndex(bought)));
    // Skins are still left to unlock, so the empty balance is what locks the button here.
    EXPECT_FALSE(shop.buttonWatchOpenRandom.Get()->interactable());
    // Without the gold a tap takes nothing.
    shop.buttonWatchOpenRandom.Get()->Click();
    // Calling the handler directly goes past the button's own lock, so the handler has to refuse
    // the purchase by itself.
    shop.OnClickOpenRandomItem();
    app.Frames(1);
    EXPECT_EQ(app.Player().unlockedTube->size(), 2u);
    EXPECT_EQ(app.Player().money, 0);
}

TEST_F(ShopPopupTest, EveryThemeOwnedLeavesTheRandomButtonUntappableWhateverTheGold) {
    app.Player().money = 1000000;
    // Owning the whole shop list leaves nothing to draw, while the large balance rules out missing
    // gold as the reason for the locked button.
    app.Player().unlockedTheme = ShopCatalog::ListThemeByShop();
    Open();
    PopupShopTab& shop = Shop();
    // The first open ends on the tubes tab, so the theme tab has to be chosen before its title and
    // button can be checked.
    shop.OnSelectTab(static_cast<int>(ShopItemType::Theme));
    EXPECT_EQ(shop.textShopTitle.Get()->text(), "THEME");
    EXPECT_FALSE(shop.buttonWatchOpenRandom.Get()->interactable());
}

TEST_F(ShopPopupTest, SelectingAnOwnedThemeAppliesItAndClosesTheShop) {
    app.Player().unlockedTheme = std::vector<ThemeType>{ThemeType::NightV1, ThemeType::Space};
    app.Player().currentThemeType = ThemeType::NightV1;
    Open();
    PopupShopTab& shop = Shop();
    shop.OnSelectTab(static_cast<int>(ShopItemType::Theme));
    const auto states = States(shop, ShopItemType::Theme);
    // The fixed indices below rely on this list: NightV1 at place 0 and Space at place 4 are the
    // two owned themes.
    ASSERT_EQ(states.size(), 10u);
    EXPECT_EQ(states[0], ShopTabItem::State::Selected);
    EXPECT_EQ(states[4], ShopTabItem::State::Unlocked);
    EXPECT_EQ(states[1], ShopTabItem::State::Locked);
    // The argument is the place in the shop, not a ThemeType: 4 stands for Space. Choosing an
    // owned cell applies it and closes the popup in the same call.
    shop.OnSelectItem(4);
    EXPECT_EQ(app.Player().currentThemeType, ThemeType::Space);
    EXPECT_FALSE(shop.gameObject()->activeSelf());
}

TEST_F(ShopPopupTest, PagerTapsSelectOwnedCellsOnlyAndSwipesSelectNothing) {
    app.Player().unlockedTube = std::vector<int>{0, 12};
    app.Player().currentTubeType = 0;
    Open();
    PopupShopTab& shop = Shop();
    ShopTabScrollSnap* snap = shop.SnapOf(ShopItemType::Tube);
    ASSERT_NE(snap, nullptr);
    // Corners 0 and 2 lie opposite each other, so their average is the middle of the cell.
    auto centre = [](const ShopTabItem* cell) {
        const auto corners = cell->gameObject()->transform()->GetWorldCorners();
        return engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    };
    const auto cells = shop.Cells(ShopItemType::Tube);
    // A locked cell: nothing happens.
    snap->OnPress(centre(cells[2]));
    // Press and release at the same point make a clean tap, so only the lock on the cell keeps the
    // shop open.
    snap->OnRelease(centre(cells[2]));
    EXPECT_TRUE(shop.gameObject()->activeSelf());
    // A swipe that starts on an owned cell turns the page and selects nothing.
    const engine::Vector2 owned = centre(cells[1]);
    // The point was worked out before the swipe, while the cell was on the visible page, and it is
    // used again once the first page is back.
    snap->OnPress(owned);
    // Moving 200 units to the left turns to the next page. The skin in use must stay 0 although
    // the press began on owned skin 12.
    snap->OnRelease({owned.x - 200, owned.y});
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_EQ(app.Player().currentTubeType, 0);
    // Without going back to the first page, the stored point would no longer lie over skin 12.
    snap->GoToScreen(0);
    // A tap on it (under three units of movement) selects skin 12 and closes the shop.
    snap->OnPress(owned);
    snap->OnRelease({owned.x + 2, owned.y});
    EXPECT_EQ(app.Player().currentTubeType, 12);
    EXPECT_FALSE(shop.gameObject()->activeSelf());
}

TEST_F(ShopPopupTest, AdvertPaysItsRewardThenLocksForItsDurationCountingDown) {
    const GameConfig& config = *Orlix::Pool::Get<GameConfig>();
    app.Player().money = 10;
    Open();
    PopupShopTab& shop = Shop();
    ButtonShowRewardWithDelay* advert = shop.buttonWatchAd.Get();
    ASSERT_NE(advert, nullptr);
    double now = 5000.0;
    // The button takes its time from this function, so the test moves the countdown by changing
    // now instead of waiting.
    advert->clock = [&now] { return now; };
    engine::Button* button = advert->button.Get();
    // The same label is expected before the advert and again once the lock has run out.
    const std::string reward = "+ " + std::to_string(config.watchAdInShopMoneyReward);
    EXPECT_EQ(advert->buttonText.Get()->text(), reward);
    ASSERT_FALSE(shop.IsAdLocked());

    ASSERT_TRUE(app.TapObject(*button->gameObject()));
    app.Frames(1);
    EXPECT_EQ(app.Player().money, 10 + config.watchAdInShopMoneyReward);
    EXPECT_TRUE(shop.IsAdLocked());
    EXPECT_FALSE(button->interactable());
    // The test's clock has not moved since the tap, so the label shows the full duration.
    EXPECT_EQ(advert->buttonText.Get()->text(),
              ButtonShowRewardWithDelay::FormatTime(config.watchAdDelayDuration));
    // A gold change while locked leaves the countdown on the button.
    app.Player().money += 1;
    // This refreshes the bottom buttons after a change of gold and must not write the reward text
    // over the countdown.
    shop.UpdateBottomButton();
    app.Frames(1);
    // A time such as 01:30 has its colon in third place, where the reward text, "+ " and a number,
    // has a digit. The check therefore tells the two labels apart without fixing the time.
    EXPECT_EQ(advert->buttonText.Get()->text().substr(2, 1), ":");
    app.TapObject(*button->gameObject());
    // The 11 is the opening 10 plus the coin added above; a second payment would show up as one
    // reward more.
    EXPECT_EQ(app.Player().money, 11 + config.watchAdInShopMoneyReward) << "a locked button pays nothing";

    // The extra tenth of a second takes the clock past the end of the lock. The frame that follows
    // lets the button notice it.
    now += config.watchAdDelayDuration + 0.1;
    app.Frames(1);
    EXPECT_FALSE(shop.IsAdLocked());
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(advert->buttonText.Get()->text(), reward);
}

// A received item is revealed on the card over the shop; claiming it turns the pager to its page.
TEST_F(ShopPopupTest, BoughtThemeIsRevealedOverTheShopAndClaimingTurnsThePagerToIt) {
    const std::vector<ThemeType>& themes = ShopCatalog::ListThemeByShop();
    // The shop's own list is read through a const reference, so a copy is made before one theme is
    // removed.
    std::vector<ThemeType> owned = themes;
    owned.erase(owned.begin() + 7);  // only the 8th theme, on the second page, is left
    app.Player().unlockedTheme = owned;
    app.Player().currentThemeType = ThemeType::NightV1;
    // The balance covers exactly one purchase, and with one theme left the random pick can only be
    // themes[7].
    app.Player().money = Orlix::Pool::Get<GameConfig>()->priceRandomTheme;
    Open();
    PopupShopTab& shop = Shop();
    shop.OnSelectTab(static_cast<int>(ShopItemType::Theme));
    ShopTabScrollSnap* snap = shop.SnapOf(ShopItemType::Theme);
    ASSERT_TRUE(app.TapObject(*shop.buttonWatchOpenRandom.Get()->gameObject()));
    // The theme is applied by the purchase itself; the claim only closes the card and turns the
    // pager.
    EXPECT_EQ(app.Player().currentThemeType, themes[7]);

    Orlix::EffectReceiveItem* card = app.UI().ReceiveItemEffect();
    ASSERT_TRUE(card->gameObject()->activeInHierarchy());
    const auto* drawn = card->shopTabItemContent.Get()->GetComponent<ShopTabItemContent>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->textTheme.Get()->text(), "Paris");
    EXPECT_EQ(snap->CurrentPage(), 0) << "the pager waits for the claim";
    // The claim button is not there at once, so the card gets time to bring it in before the test
    // looks for it.
    app.RunSeconds(1.5f);
    engine::GameObject* claim = card->buttonClaim.Get()->gameObject();
    ASSERT_TRUE(claim->activeSelf());
    // The tap lands on the card, not on the cell of the grid beneath it.
    ASSERT_TRUE(app.TapObject(*claim));
    // The card closes and the pager moves to page 1, the second page, which holds place 7. The
    // shop staying open and the theme staying the same show that no cell below the card took the
    // tap.
    EXPECT_FALSE(card->gameObject()->activeSelf());
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_TRUE(shop.gameObject()->activeSelf());
    EXPECT_EQ(app.Player().currentThemeType, themes[7]);
}

TEST_F(ShopPopupTest, BoughtTubeSkinIsDrawnOnTheCardAsItsOwnSkin) {
    // Leaving out a single id makes the random purchase predictable: skin 1 is the only one that
    // can be drawn.
    std::vector<int> owned;
    for (int id = 0; id < static_cast<int>(Orlix::Pool::Get<GameResources>()->listTube.size()); ++id) {
        if (id != 1) {
            owned.push_back(id);
        }
    }
    app.Player().unlockedTube = owned;  // skin 1, in the first cell of the third page, is left
    app.Player().money = Orlix::Pool::Get<GameConfig>()->priceRandomTube;
    Open();
    Shop().OnClickOpenRandomItem();
    app.Frames(1);
    ASSERT_EQ(app.Player().currentTubeType, 1);
    Orlix::EffectReceiveItem* card = app.UI().ReceiveItemEffect();
    const auto* tube = card->shopTabItemContent.Get()->GetComponentInChildren<Orlix::TubeImage>(true);
    ASSERT_NE(tube, nullptr);
    ASSERT_NE(tube->tube, nullptr);
    EXPECT_EQ(tube->tube->sprite(), Orlix::TubeImage::GetTubeSkin(1).GetTubeInfo(4, false).skin.sprite);
    // Place 1 in the shop holds skin 12. If the card took the skin id for a shop place, it would
    // draw that skin, so both sprites are compared.
    EXPECT_NE(tube->tube->sprite(), Orlix::TubeImage::GetTubeSkin(12).GetTubeInfo(4, false).skin.sprite);
    card->OnClickClaim();
    // Pages count from 0. Skin 1 is at place 12 and opens the third page, which makes six cells to
    // a page and 12 / 6 = 2.
    EXPECT_EQ(Shop().SnapOf(ShopItemType::Tube)->CurrentPage(), 2);
}

TEST(ShopPopupFlags, WithoutTheCardFlagABuyShowsNoCardAndLeavesThePager) {
    GameTestApp app({.overrides = {{"isHaveEffectReceiveItemInShop", "false"}}});
    app.Player().money = Orlix::Pool::Get<GameConfig>()->priceRandomTube;
    auto* shop = dynamic_cast<PopupShopTab*>(app.UI().GetPopupNamed("PopupShopTab"));
    shop->Show();
    app.Frames(1);
    shop->OnClickOpenRandomItem();
    app.Frames(1);
    // The spent gold proves that the purchase went through, so the missing card is not due to a
    // refused buy.
    EXPECT_EQ(app.Player().money, 0);
    EXPECT_FALSE(app.UI().ReceiveItemEffect()->gameObject()->activeSelf());
    // With no card there is no claim to turn the pager, so it stays on the first page whichever
    // skin was drawn.
    EXPECT_EQ(shop->SnapOf(ShopItemType::Tube)->CurrentPage(), 0);
}

// While the shop is open the board is hidden; the theme backdrop replaces the top bar and the play
// screen only with the flag, and the blur shows only without it.
TEST(ShopPopupFlags, OpenShopHidesTheBoardAndShowsTheThemeBackdropOnlyWithItsFlag) {
    // The flag is passed when the app is built, so each value gets a new app. The trace adds the
    // value to a failure message.
    for (const bool isThemeInTopBar : {false, true}) {
        SCOPED_TRACE(isThemeInTopBar);
        GameTestApp app({.overrides = {{"isShowThemeInShopTopBar", isThemeInTopBar ? "true" : "false"}}});
        Orlix::UIGroup& ui = app.UI();
        auto* shop = dynamic_cast<PopupShopTab*>(ui.GetPopupNamed("PopupShopTab"));
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(ui.backgroundTheme.Get(), nullptr);
        shop->Show();
        app.Frames(1);
        EXPECT_FALSE(app.Find("GamePlayCanvas/CurLevelTube")->activeSelf());
        // One flag decides all four objects: the backdrop follows it, while the top bar, the play
        // screen and the blur follow its opposite.
        EXPECT_EQ(ui.backgroundTheme.Get()->gameObject()->activeSelf(), isThemeInTopBar);
        EXPECT_EQ(ui.topBar.Get()->activeSelf(), !isThemeInTopBar);
        EXPECT_EQ(ui.gamePlayUIGroup.Get()->gameObject()->activeSelf(), !isThemeInTopBar);
        EXPECT_EQ(shop->blur.Get()->activeSelf(), !isThemeInTopBar);
        shop->Hide();
        // After closing, the expected state is the same for both values, so whatever was swapped
        // on opening must be undone.
        EXPECT_TRUE(app.Find("GamePlayCanvas/CurLevelTube")->activeSelf());
        EXPECT_FALSE(ui.backgroundTheme.Get()->gameObject()->activeSelf());
        EXPECT_TRUE(ui.topBar.Get()->activeSelf());
        EXPECT_TRUE(ui.gamePlayUIGroup.Get()->gameObject()->activeSelf());
    }
}

// The tap rule counts window pixels: the same canvas move is a tap on a small window and a swipe
// on a large one.
TEST_F(ShopPopupTest, PagerTapRuleIsMeasuredInWindowPixelsAtAnyWindowSize) {
    // One row gives a window size, how far the pointer moves between press and release in window
    // pixels, and whether that must select the cell.
    struct Case {
        int width, height;
        float movePixels;
        bool selects;
    };
    const Case cases[] = {
        {540, 960, 2.0f, true},     // 4 canvas units, 2 pixels: a tap
        {540, 960, 3.0f, false},    // 3 pixels: not a tap
        {2160, 3840, 2.0f, true},   // 1 canvas unit
        {2160, 3840, 4.0f, false},  // 2 canvas units, 4 pixels: not a tap
    };
    // The rounds share one app, so the owned skins and the skin in use are set again each time;
    // otherwise a skin chosen in one round would carry over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " wide, moved " + std::to_string(c.movePixels));
        app.Player().unlockedTube = std::vector<int>{0, 12};
        app.Player().currentTubeType = 0;
        // The size is set before the shop opens and before the cell's centre is worked out,
        // because that centre is in pixels of this window.
        app.viewport().SetTargetSize(c.width, c.height);
        Open();
        PopupShopTab& shop = Shop();
        const ShopTabItem* cell = shop.Cells(ShopItemType::Tube)[1];  // skin 12, owned
        engine::Vector2 at;
        // The centre is written to the last argument, and the return value tells whether there is
        // one. The test stops without it, since the pointer would have no valid target.
        ASSERT_TRUE(engine::CanvasRenderer::CentreInPixels(*cell->gameObject(), app.viewport(), at));
        // The events enter through the input system, unlike the direct OnPress calls of the pager
        // test, so the step from window pixels to canvas units is covered as well.
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::PointerDown;
        e.x = at.x;
        e.y = at.y;
        app.input().Inject(e);
        app.Frames(1);
        e.kind = engine::InputEvent::Kind::PointerUp;
        // The same event is sent again with only its kind and x changed, so the release is exactly
        // movePixels to the right of the press.
        e.x = at.x + c.movePixels;
        app.input().Inject(e);
        app.Frames(1);
        // A tap applies skin 12 and closes the shop; a longer move does neither. At 540 wide, 2
        // pixels select although they span 4 canvas units, while at 2160 wide 4 pixels do not
        // although they span only 2.
        EXPECT_EQ(app.Player().currentTubeType, c.selects ? 12 : 0);
        EXPECT_EQ(shop.gameObject()->activeSelf(), !c.selects);
        // A round that selects nothing leaves the shop open, so it is closed here before the next
        // window size is set.
        shop.Hide();
    }
}

TEST_F(ShopPopupTest, TextsFollowTheLanguageAndAreWrittenAgainWhenItChanges) {
    app.Player().unlockedTheme = std::vector<ThemeType>{ThemeType::NightV1};
    Open();
    PopupShopTab& shop = Shop();
    shop.OnSelectTab(static_cast<int>(ShopItemType::Theme));
    // The pointer is kept across the language change, so the later check shows that the existing
    // cell was rewritten.
    const ShopTabItemContent* night = shop.Cells(ShopItemType::Theme)[0]->itemContent.Get();
    EXPECT_EQ(shop.textShopTitle.Get()->text(), "THEME");
    EXPECT_EQ(night->textTheme.Get()->text(), "Night");
    EXPECT_EQ(shop.textTubeHint.Get()->text(), PopupShopTab::kTubeHintSome);

    // The language has to be changed first, because the call after it writes the texts again in
    // the language then set.
    Orlix::LocalizationWrapper::ChangeLanguage("Japanese");
    Orlix::LocalizationWrapper::LocalizeAll(true);
    const std::string japanese = Orlix::LocalizationWrapper::GetTranslation("THEME");
    // If the translation were missing and the key came back, the comparisons below could pass with
    // nothing rewritten.
    ASSERT_NE(japanese, "THEME");
    EXPECT_EQ(shop.textShopTitle.Get()->text(), japanese);
    // The lookup key is "night" in lower case, although the English text on the cell reads
    // "Night".
    EXPECT_EQ(night->textTheme.Get()->text(), Orlix::LocalizationWrapper::GetTranslation("night"));
    EXPECT_EQ(shop.textTubeHint.Get()->text(),
              Orlix::LocalizationWrapper::GetTranslation(PopupShopTab::kTubeHintSome));
    // This label is reached by its path in the scene, not through a field of the popup, so the tab
    // captions are covered too.
    EXPECT_EQ(app.Find("UICanvas/GroupPopup/PopupShopTab/Background/TabTubes/Label")
                  ->GetComponent<engine::Text>()
                  ->text(),
              Orlix::LocalizationWrapper::GetTranslation("Tubes"));
    // The language is set through static calls and not on this test's app, so English is put back
    // for the tests that follow.
    Orlix::LocalizationWrapper::ChangeLanguage("English");
    Orlix::LocalizationWrapper::LocalizeAll(true);
}

}  // namespace

namespace {

using testing_support::GameTestApp;

LevelData TwoColourBoard() {
    LevelData board;
    board.numberTube = 4;
    board.tubes = {TubeData{{0, 0, 1, 1}}, TubeData{{1, 1, 0, 0}}};
    return board;
}

// The shop hides the board, which would stop a pour halfway; the coin bar, like the shop button,
// opens it only once the move is done.
TEST(ShopDuringAMove, CoinBarWaitsForThePourToEndAndTheBoardStaysWhole) {
    // A hint-skill mode shows the coin bar on the play screen.
    GameTestApp app({.overrides = {{"isHaveHintBuyImmediately", "true"}}});
    app.Deal(TwoColourBoard());
    engine::GameObject* coins = app.UI().coinBarUI.Get()->btnBar.Get();
    engine::GameObject* shop = app.UI().GetPopupNamed("PopupShopTab")->gameObject();
    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    app.TapTube(2);
    ASSERT_TRUE(app.Controller().IsLockButton()) << "the pour runs";
    ASSERT_TRUE(app.TapObject(*coins));
    EXPECT_FALSE(shop->activeSelf());
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(app.Layers(0), (std::vector<int>{1, 1}));
    EXPECT_EQ(app.Layers(2), (std::vector<int>{0, 0}));

    ASSERT_TRUE(app.TapObject(*coins));
    EXPECT_TRUE(shop->activeSelf()) << "with no move running the coin bar opens the shop";
}

// The balls tab has no grid: its random button follows the ball sets owned and its own price, its
// view shows the set in use, and the card shows a bought set.
TEST_F(ShopPopupTest, BallsTabSellsOnlyUnownedSetsAtItsOwnPriceAndShowsTheSetInUse) {
    const GameConfig& config = *Orlix::Pool::Get<GameConfig>();
    const int sets = static_cast<int>(Orlix::Pool::Get<GameResources>()->listBallSprite.size());
    ASSERT_NE(config.priceRandomBall, config.priceRandomTube);
    app.Player().money = 1000000;
    app.Player().unlockedTheme = ShopCatalog::ListThemeByShop();  // no theme left to buy
    std::vector<int> allButOne;
    for (int id = 0; id + 1 < sets; ++id) {
        allButOne.push_back(id);
    }
    app.Player().unlockedBall = allButOne;
    app.Player().currentBallType = 0;
    Open();
    PopupShopTab& shop = Shop();
    shop.OnSelectTab(static_cast<int>(ShopItemType::Theme));
    ASSERT_FALSE(shop.buttonWatchOpenRandom.Get()->interactable());
    shop.OnSelectTab(static_cast<int>(ShopItemType::Ball));
    EXPECT_EQ(shop.textOpenRandom.Get()->text(), std::to_string(config.priceRandomBall));
    ASSERT_TRUE(shop.buttonWatchOpenRandom.Get()->interactable()) << "one ball set is left";

    ASSERT_TRUE(app.TapObject(*shop.buttonWatchOpenRandom.Get()->gameObject()));
    const std::int64_t afterBuy = 1000000 - config.priceRandomBall;
    EXPECT_EQ(app.Player().money, afterBuy);
    EXPECT_EQ(app.Player().currentBallType, sets - 1);
    // The card's face shows the bought set: its balls in that set's pictures.
    engine::GameObject* card = app.UI().ReceiveItemEffect()->shopTabItemContent.Get();
    ASSERT_NE(card, nullptr);
    auto* face = card->GetComponentInChildren<ShopTabItemContent>(true);
    ASSERT_NE(face, nullptr);
    ASSERT_FALSE(face->imageBallIcon.empty());
    EXPECT_TRUE(face->imageBall.Get()->activeSelf());
    const auto& bought = Orlix::Pool::Get<GameResources>()->listBallSprite.back().sprites;
    EXPECT_EQ(face->imageBallIcon[0].Get()->sprite(), bought[0]);
    app.UI().ReceiveItemEffect()->OnClickClaim();
    app.Frames(1);
    // The tab's view shows the set in use.
    auto* inUse = shop.scrollViewBall.Get()->Find(PopupShopTab::kCurrentBallSet)->GetComponent<ShopTabItemContent>();
    EXPECT_EQ(inUse->imageBallIcon[0].Get()->sprite(), bought[0]);

    // Every set owned: the button cannot be tapped, and a purchase takes nothing.
    EXPECT_FALSE(shop.buttonWatchOpenRandom.Get()->interactable());
    shop.OnClickOpenRandomItem();
    app.Frames(1);
    EXPECT_EQ(app.Player().money, afterBuy);
}

}  // namespace
