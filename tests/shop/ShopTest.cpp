// The shop's model: its fixed orders and the random unlock of an entry not owned.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "shop/ShopCatalog.h"

namespace {

TEST(ShopCatalog, TubeLookupsAreInversesOverTheWholeRangeAndPassThroughBeyondIt) {
    const std::vector<int>& order = ShopCatalog::listTubeShopIndex();
    ASSERT_EQ(order.size(), 23u);
    // Collecting the ids shows that no skin appears twice: 23 positions must give 23 different
    // ids.
    std::set<int> seen;
    for (int position = 0; position < 23; ++position) {
        const int id = ShopCatalog::GetTubeIndexFromShop(position);
        seen.insert(id);
        EXPECT_EQ(ShopCatalog::GetTubeShopIndex(id), position);
        // The order only swaps pairs, so applying the same lookup twice leads back to the start,
        // as with 1 and 12 below.
        EXPECT_EQ(ShopCatalog::GetTubeIndexFromShop(id), position) << "the order is its own inverse";
    }
    EXPECT_EQ(seen.size(), 23u);
    // Skin 12 is the second cell of the first page; skin 1 the first cell of the third page.
    EXPECT_EQ(ShopCatalog::GetTubeShopIndex(12), 1);
    EXPECT_EQ(ShopCatalog::GetTubeShopIndex(1), 12);
    // A page holds six cells, so index 12 is on page 12 / 6 = 2, counted from zero.
    EXPECT_EQ(ShopCatalog::PageOf(12), 2);
    for (int beyond : {23, 24, 40}) {
        EXPECT_EQ(ShopCatalog::GetTubeShopIndex(beyond), beyond);
        EXPECT_EQ(ShopCatalog::GetTubeIndexFromShop(beyond), beyond);
    }
    EXPECT_EQ(ShopCatalog::ListThemeByShop().size(), 10u);
    EXPECT_EQ(ShopCatalog::GetThemeShopIndex(ThemeType::Xmas), 9);
    // A theme that is not sold has no position, whereas an unknown tube index is handed back
    // unchanged.
    EXPECT_EQ(ShopCatalog::GetThemeShopIndex(ThemeType::Day), std::nullopt);
    // The 7th to 10th themes are on the second page.
    EXPECT_EQ(ShopCatalog::PageOf(5), 0);
    EXPECT_EQ(ShopCatalog::PageOf(6), 1);
    // Three full pages take 18 of the 23 entries and a fourth takes the other five.
    EXPECT_EQ(ShopCatalog::PageCount(23), 4);
}

TEST(ShopCatalog, RandomUnlockNeverPicksAnOwnedEntryAndFailsCleanlyWhenAllAreOwned) {
    const std::vector<int> owned = {0, 2, 3, 7};
    std::set<int> picked;
    for (int draw = 0; draw < 6; ++draw) {
        const auto pick = ShopCatalog::PickNotOwned(10, owned, [draw](std::int32_t min, std::int32_t max) {
            EXPECT_EQ(min, 0);
            EXPECT_EQ(max, 6);
            return draw;
        });
        ASSERT_TRUE(pick.has_value());
        EXPECT_EQ(std::count(owned.begin(), owned.end(), *pick), 0);
        picked.insert(*pick);
    }
    EXPECT_EQ(picked, (std::set<int>{1, 4, 5, 6, 8, 9}));

    bool drew = false;
    const std::vector<int> all = {0, 1, 2};
    EXPECT_EQ(
        ShopCatalog::PickNotOwned(3, all, [&drew](std::int32_t, std::int32_t) { return drew = true, 0; }),
        std::nullopt);
    EXPECT_FALSE(drew) << "no draw is made when nothing is left";
}

}  // namespace
