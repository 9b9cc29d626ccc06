// The shop popup in the real scene: marking, buying, selecting, paging and the advert.
#include <gtest/gtest.h>

#include <vector>

#include "config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "framework/Pool.h"
#include "gameplay/PopupShopTab.h"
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
    static std::vector<ShopTabItem::State> States(const PopupShopTab& shop, ShopItemType type) {
        std::vector<ShopTabItem::State> states;
        for (const ShopTabItem* cell : shop.Cells(type)) {
            states.push_back(cell->itemState);
        }
        return states;
    }

    GameTestApp app;
};

TEST_F(ShopPopupTest, OpensOnTheTubesTabWithCellsMarkedAndTheBoardHidden) {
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
    ASSERT_EQ(states.size(), Orlix::Pool::Get<GameResources>()->listTube.size());
    EXPECT_EQ(states[0], ShopTabItem::State::Unlocked);   // skin 0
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

    shop.Hide();
    EXPECT_TRUE(app.Find("GamePlayCanvas/CurLevelTube")->activeSelf());
}

TEST_F(ShopPopupTest, RandomUnlockTakesTheExactPriceAndLocksTheButtonWhenGoldRunsOut) {
    const std::int64_t price = Orlix::Pool::Get<GameConfig>()->priceRandomTube;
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
    const int bought = app.Player().unlockedTube->back();
    EXPECT_NE(bought, 0);
    EXPECT_EQ(app.Player().currentTubeType, bought);
    EXPECT_EQ(
        States(shop, ShopItemType::Tube)[static_cast<std::size_t>(ShopCatalog::GetTubeShopIndex(bought))],
        ShopTabItem::State::Selected);
    EXPECT_EQ(shop.SnapOf(ShopItemType::Tube)->CurrentPage(),
              ShopCatalog::PageOf(ShopCatalog::GetTubeShopIndex(bought)));
    EXPECT_FALSE(shop.buttonWatchOpenRandom.Get()->interactable());
    // Without the gold a tap takes nothing.
    shop.buttonWatchOpenRandom.Get()->Click();
    shop.OnClickOpenRandomItem();
    app.Frames(1);
    EXPECT_EQ(app.Player().unlockedTube->size(), 2u);
    EXPECT_EQ(app.Player().money, 0);
}

TEST_F(ShopPopupTest, EveryThemeOwnedLeavesTheRandomButtonUntappableWhateverTheGold) {
    app.Player().money = 1000000;
    app.Player().unlockedTheme = ShopCatalog::ListThemeByShop();
    Open();
    PopupShopTab& shop = Shop();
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
    ASSERT_EQ(states.size(), 10u);
    EXPECT_EQ(states[0], ShopTabItem::State::Selected);
    EXPECT_EQ(states[4], ShopTabItem::State::Unlocked);
    EXPECT_EQ(states[1], ShopTabItem::State::Locked);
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
    auto centre = [](const ShopTabItem* cell) {
        const auto corners = cell->gameObject()->transform()->GetWorldCorners();
        return engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    };
    const auto cells = shop.Cells(ShopItemType::Tube);
    // A locked cell: nothing happens.
    snap->OnPress(centre(cells[2]));
    snap->OnRelease(centre(cells[2]));
    EXPECT_TRUE(shop.gameObject()->activeSelf());
    // A swipe that starts on an owned cell turns the page and selects nothing.
    const engine::Vector2 owned = centre(cells[1]);
    snap->OnPress(owned);
    snap->OnRelease({owned.x - 200, owned.y});
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_EQ(app.Player().currentTubeType, 0);
    snap->GoToScreen(0);
    // A tap on it (under three units of movement) selects skin 12 and closes the shop.
    snap->OnPress(owned);
    snap->OnRelease({owned.x + 2, owned.y});
    EXPECT_EQ(app.Player().currentTubeType, 12);
    EXPECT_FALSE(shop.gameObject()->activeSelf());
}

TEST_F(ShopPopupTest, AdvertPaysItsRewardThenLocksWithACountdown) {
    app.Player().money = 10;
    Open();
    PopupShopTab& shop = Shop();
    ASSERT_FALSE(shop.IsAdLocked());
    shop.buttonWatchAd.Get()->Click();
    app.Frames(1);
    EXPECT_EQ(app.Player().money, 10 + Orlix::Pool::Get<GameConfig>()->watchAdInShopMoneyReward);
    EXPECT_TRUE(shop.IsAdLocked());
    EXPECT_FALSE(shop.buttonWatchAd.Get()->interactable());
    EXPECT_EQ(shop.textWatchAd.Get()->text().size(), 5u) << shop.textWatchAd.Get()->text();
    EXPECT_EQ(shop.textWatchAd.Get()->text()[2], ':');
}

}  // namespace
