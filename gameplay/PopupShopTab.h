// The shop: a tabbed popup of ball sets, tube skins and themes, with a random unlock for gold and an
// advert that pays gold.
//
// The tube and theme tabs show paged grids of every entry, locked, owned or in use; a tap on an
// owned cell selects it (applied to the board at once) and closes the shop. Gold buys a random
// entry not yet owned in the current tab, through the game controller's gold check
// ("GamePlay.CHECK_USE_MONEY"), which takes the gold only when there is enough; with
// Game.isHaveEffectReceiveItemInShop the received-item card then reveals it over the shop, and
// claiming it turns the tab's pager to the new entry's page. The advert button (a
// ButtonShowRewardWithDelay) pays watchAdInShopMoneyReward through the hub's rewarded advert and
// then locks itself for watchAdDelayDuration, counting down as mm:ss. While the shop is open the
// board is hidden and, with Game.isShowThemeInShopTopBar, the theme backdrop replaces the top bar.
// Every text it writes goes through the localisation wrapper. Grids are built on the first show
// and only re-marked after that.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/ButtonShowRewardWithDelay.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/ShopTabItem.h"
#include "shop/ShopItemType.h"
#include "ui/BasePopupTab.h"
#include "ui/ShopTabScrollSnap.h"

namespace Orlix {

class PopupShopTab final : public engine::Cloneable<PopupShopTab, BasePopupTab> {
public:
    PopupShopTab() = default;
    // A copy keeps the designer parts; grids, purchases and the lock-out start afresh.
    PopupShopTab(const PopupShopTab& other);

    engine::ObjectHandle<engine::GameObject> prefabShopTabItem;
    engine::ObjectHandle<engine::GameObject> scrollViewBall;
    engine::ObjectHandle<engine::GameObject> scrollViewTube;
    engine::ObjectHandle<engine::GameObject> scrollViewTheme;
    engine::ObjectHandle<ShopTabScrollSnap> shopTabTubeScrollSnap;
    engine::ObjectHandle<ShopTabScrollSnap> shopTabThemeScrollSnap;
    engine::ObjectHandle<engine::Text> textShopTitle;
    engine::ObjectHandle<engine::Text> textMoney;
    engine::ObjectHandle<engine::Button> buttonWatchOpenRandom;
    engine::ObjectHandle<engine::Text> textOpenRandom;  // the random button's price
    engine::ObjectHandle<engine::Text> textTubeHint;
    // Its text shows "+ reward", or the lock-out countdown.
    engine::ObjectHandle<ButtonShowRewardWithDelay> buttonWatchAd;
    engine::ObjectHandle<engine::GameObject> transformBackground;
    engine::ObjectHandle<engine::GameObject> backgroundPositionPhone;
    engine::ObjectHandle<engine::GameObject> backgroundPositionTablet;
    engine::ObjectHandle<engine::GameObject> blur;

    // Cell centres on a page: two columns, three rows.
    static constexpr float kCellSpacingX = 440.0f;
    static constexpr float kCellSpacingY = 400.0f;

    // The content below scrollViewBall that shows the ball set in use.
    static constexpr const char* kCurrentBallSet = "CurrentBallSet";
    static constexpr const char* kTubeHintSome = "The Gift Box will unlock new Tubes for you!!";
    static constexpr const char* kTubeHintAll = "You've unlocked ALL tubes!";

    bool IsHaveEffectBlur() const override { return true; }
    void Show() override;
    // Shows the shop on `type`'s tab (the first show always ends on the tubes tab).
    void Show(ShopItemType type);
    void Hide() override;
    void OnSelectTab(int tabIndex) override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;

    void SetShopItemType(ShopItemType type);
    void UpdateShopTabAll();
    void UpdateShopTab(ShopItemType type);
    void UpdateBottomButton();
    void OnClickOpenRandomItem();
    // Unlocks and selects a random entry of the current tab not owned yet (the gold is taken);
    // with the card on, reveals it and turns the pager once the card is claimed.
    void OnBuyRandomItem();
    void OnSelectItem(int itemIndex);
    // The advert was watched: gold paid and the event pushed (the button then locks itself).
    void OnWatchAdReward();

    // The price of a random unlock on tab `type`.
    static std::int64_t PriceOf(ShopItemType type);
    // The cells of a built grid, in shop order (empty before the first show).
    std::vector<ShopTabItem*> Cells(ShopItemType type) const;
    ShopTabScrollSnap* SnapOf(ShopItemType type) const;
    // The advert button is counting down its lock-out.
    bool IsAdLocked() const;

    void Awake() override;

private:
    struct ShopItemData {
        int currentItem = 0;
        std::vector<engine::ObjectHandle<ShopTabItem>> listItem;
    };

    void OnFirstActivated();
    void InitShopTabScrollSnap(ShopTabScrollSnap* snap, ShopItemType type, int count);
    // Marks the cells of `type`: entry ids 0 .. n-1 at their shop positions.
    void MarkCells(ShopItemType type, int selected, const std::vector<int>& owned);
    // The first cell, in list order, that is not locked and holds `point`.
    std::optional<int> CellAt(ShopItemType type, engine::Vector2 point) const;
    // Some entry of the tab is not owned yet: a locked cell, or on the balls tab (no grid) a ball
    // set outside unlockedBall.
    bool HasLockedCell(ShopItemType type) const;
    // The board, and the top bar or the theme backdrop, for an open (false) or closed shop.
    void SetBoardShown(bool isShown);
    // The received-item card for entry `shopIndex` of `type`; claiming it turns the pager there.
    void PlayReceiveItemCard(ShopItemType type, int itemIndex, int shopIndex);

    std::array<std::optional<ShopItemData>, 3> m_Data;
    bool m_IsFirstActivated = false;
};

}  // namespace Orlix
