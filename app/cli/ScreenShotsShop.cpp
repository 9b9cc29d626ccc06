// render-screens pictures of the shop: each tab with some entries owned, a bought entry revealed on
// the received-item card over the shop, the advert button locked, and the theme backdrop behind
// the top bar.
#include "app/cli/ScreenShots.h"
#include "config/GameConfig.h"
#include "framework/Pool.h"
#include "gameplay/PopupShopTab.h"
#include "player/PlayerSecret.h"
#include "shop/ShopCatalog.h"
#include "ui/UIGroup.h"

namespace {

using cli::ScreenStage;

PopupShopTab& Shop(ScreenStage& s) {
    return *s.UI().GetPopup<PopupShopTab>();
}

// A player some way into the game: a few skins and themes owned, gold for a purchase.
void Collector(ScreenStage& s) {
    Orlix::PlayerSecret& player = s.Player();
    player.unlockedTube = std::vector<int>{0, 12, 13, 1};
    player.currentTubeType = 12;
    player.unlockedTheme = std::vector<ThemeType>{ThemeType::NightV1, ThemeType::Ocean, ThemeType::Paris};
    player.currentThemeType = ThemeType::NightV1;
    player.money = 2400;
}

std::function<void(ScreenStage&)> Tab(ShopItemType type) {
    return [type](ScreenStage& s) {
        Collector(s);
        Shop(s).Show();  // the first show ends on the tubes tab
        Shop(s).OnSelectTab(static_cast<int>(type));
        s.Seconds(0.6f);
    };
}

const cli::ScreenShotRegistration kShopScreens({
    {"shop", {}, Tab(ShopItemType::Tube)},
    {"shop_themes", {}, Tab(ShopItemType::Theme)},
    {"shop_balls", {}, Tab(ShopItemType::Ball)},
    {"shop_card_theme",
     {},
     [](ScreenStage& s) {
         Tab(ShopItemType::Theme)(s);
         Shop(s).OnClickOpenRandomItem();
         s.Seconds(1.5f);
     }},
    {"shop_card_tube",
     {},
     [](ScreenStage& s) {
         Tab(ShopItemType::Tube)(s);
         Shop(s).OnClickOpenRandomItem();
         s.Seconds(1.5f);
     }},
    {"shop_card_claimed",
     {},
     [](ScreenStage& s) {
         Tab(ShopItemType::Theme)(s);
         Shop(s).OnClickOpenRandomItem();
         s.Seconds(1.5f);
         s.UI().ReceiveItemEffect()->OnClickClaim();
         s.Seconds(0.3f);
     }},
    {"shop_ad_locked",
     {},
     [](ScreenStage& s) {
         Tab(ShopItemType::Tube)(s);
         Shop(s).OnWatchAdReward();
         Shop(s).buttonWatchAd.Get()->StartCountDown();
         s.Seconds(1.2f);
     }},
    {"shop_theme_top_bar", {{"isShowThemeInShopTopBar", "true"}}, Tab(ShopItemType::Theme)},
});

}  // namespace
