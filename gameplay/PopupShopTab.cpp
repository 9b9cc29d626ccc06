/*
 * Runs the shop popup, from showing the tabs to unlocking and selecting entries. Show wires the
 * buttons once, then UpdateShopTabAll builds the grids and marks their cells from the pooled
 * player data; a later refresh only marks them again. Buying and selecting both write that player
 * data first and then call UpdateShopTab, which carries the change to the cells and, for tubes and
 * themes, to the board. The bottom button is judged from the marked cells, so marking has to come
 * before UpdateBottomButton. Purchases pass through an event and come back as a callback, while
 * advert gold only leaves as an event.
 */
#include "gameplay/PopupShopTab.h"

#include <algorithm>

#include "analytics/LevelEvents.h"
#include "config/Game.h"
#include "config/GameConfig.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "framework/Utility.h"
#include "gameplay/GameController.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/ShopTabItemContent.h"
#include "l10n/LocalizationWrapper.h"
#include "levels/RandomUtils.h"
#include "platform/DeviceFacts.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"
#include "services/ServicesController.h"
#include "shop/GameResources.h"
#include "shop/ShopCatalog.h"
#include "ui/UIGroup.h"

namespace Orlix {

namespace {

// Gives a reference to the pooled object, so writing currentTubeType or unlockedTheme through it
// changes the shared player data, not a local copy.
Orlix::PlayerSecret& Player() {
    return *Orlix::Pool::Get<Orlix::PlayerSecret>();
}

const GameConfig& Config() {
    return *Orlix::Pool::Get<GameConfig>();
}

// Tube skin ids run from 0 to this count minus 1; the same count sizes the grid and bounds the
// random pick.
int TubeSkinCount() {
    return static_cast<int>(Orlix::Pool::Get<GameResources>()->listTube.size());
}

int BallSetCount() {
    return static_cast<int>(Orlix::Pool::Get<GameResources>()->listBallSprite.size());
}

// Turns owned themes into shop indexes, the numbering that cells and random picks use. A theme the
// shop does not list has no index and is dropped, so the result can be shorter than the input.
std::vector<int> ThemeShopIndexes(const std::vector<ThemeType>& themes) {
    std::vector<int> indexes;
    for (ThemeType theme : themes) {
        if (const auto index = ShopCatalog::GetThemeShopIndex(theme)) {
            indexes.push_back(*index);
        }
    }
    return indexes;
}

// Without a services controller the event is dropped, and the purchase or reward that caused it
// still goes through.
void PushLevelEvent(const Orlix::TrackingEvent::AnalyticEvent& event) {
    if (ServicesController* services = Controllers::Get<ServicesController>()) {
        services->PushEvent(event);
    }
}

void ReturnLiftedTube() {
    if (auto* controller = Controllers::Get<Orlix::GameController>()) {
        controller->ReturnTubeSelect();
    }
}

// Creates the owned list on first use and keeps it free of duplicates: adding 3 to an absent list
// gives {3}, and adding 3 again changes nothing.
template <typename T>
void Add(std::optional<std::vector<T>>& list, T value) {
    if (!list) {
        list.emplace();
    }
    if (std::find(list->begin(), list->end(), value) == list->end()) {
        list->push_back(value);
    }
}

}  // namespace

// The list is kept by hand: a new designer handle has to be added here or copies will lack it.
// m_Data and m_IsFirstActivated are left out on purpose of the build guards: with them copied, the
// new popup would skip its own wiring and hold handles to the source's cells.
PopupShopTab::PopupShopTab(const PopupShopTab& other)
    : Cloneable(other),
      prefabShopTabItem(other.prefabShopTabItem),
      scrollViewBall(other.scrollViewBall),
      scrollViewTube(other.scrollViewTube),
      scrollViewTheme(other.scrollViewTheme),
      shopTabTubeScrollSnap(other.shopTabTubeScrollSnap),
      shopTabThemeScrollSnap(other.shopTabThemeScrollSnap),
      textShopTitle(other.textShopTitle),
      textMoney(other.textMoney),
      buttonWatchOpenRandom(other.buttonWatchOpenRandom),
      textOpenRandom(other.textOpenRandom),
      textTubeHint(other.textTubeHint),
      buttonWatchAd(other.buttonWatchAd),
      transformBackground(other.transformBackground),
      backgroundPositionPhone(other.backgroundPositionPhone),
      backgroundPositionTablet(other.backgroundPositionTablet),
      blur(other.blur) {}

// Shrinks the close button on screens taller than 16:9. A 1080 x 2400 screen gives 2.22 and scale
// 0.8; 1536 x 2048 gives 1.33 and scale 1. A zero width counts as ratio 0, which avoids the
// division and keeps full size.
void PopupShopTab::Awake() {
    BasePopup::Awake();
    if (engine::Button* close = buttonClose.Get()) {
        const auto& facts = platform::DeviceFacts();
        const float width = static_cast<float>(facts.ScreenWidth());
        const float ratio = width > 0.0f ? static_cast<float>(facts.ScreenHeight()) / width : 0.0f;
        const float scale = ratio > 1.7777778f ? 0.8f : 1.0f;
        close->gameObject()->transform()->SetLocalScale({scale, scale, 1.0f});
    }
}

// One-time wiring, guarded by m_IsFirstActivated in Show. It must not run twice: the advert
// listener is appended, so a second run would pay the reward twice for one advert.
void PopupShopTab::OnFirstActivated() {
    m_IsFirstActivated = true;
    Bind(buttonWatchOpenRandom, [this] { OnClickOpenRandomItem(); });
    if (ButtonShowRewardWithDelay* advert = buttonWatchAd.Get()) {
        advert->SetDuration(Config().watchAdDelayDuration);
        // The listener keeps a handle and resolves it when called, so an advert that ends after
        // the popup is gone does nothing.
        engine::ObjectHandle<PopupShopTab> self(this);
        advert->onClick.emplace_back([self] {
            if (PopupShopTab* shop = self.Get()) {
                shop->OnWatchAdReward();
            }
        });
    }
    const bool isTablet = Utility::IsTabletDevice();
    if (engine::GameObject* background = transformBackground.Get()) {
        const float scale = isTablet ? 0.8f : 1.0f;
        background->transform()->SetLocalScale({scale, scale, 1.0f});
        if (engine::GameObject* place =
                (isTablet ? backgroundPositionTablet : backgroundPositionPhone).Get()) {
            // The local position is copied as it stands, so background and marker coincide only
            // while both sit in the same parent space.
            background->transform()->SetLocalPosition(place->transform()->localPosition());
        }
    }
    if (engine::Text* money = textMoney.Get()) {
        money->SetText(std::to_string(Player().money));
    }
    // This replaces a tab chosen just before by Show(type), which is why the first opening lands
    // on tubes.
    OnSelectTab(static_cast<int>(ShopItemType::Tube));
}

// The base Show comes first because UpdateShopTabAll returns early unless the popup is active in
// the hierarchy. The first-time wiring precedes the refresh, so the refresh already works on the
// selected tab.
void PopupShopTab::Show() {
    BasePopupTab::Show();
    if (!m_IsFirstActivated) {
        OnFirstActivated();
    }
    UpdateShopTabAll();
    if (engine::GameObject* backdrop = blur.Get()) {
        backdrop->SetActive(!Orlix::Pool::Get<Orlix::Game>()->isShowThemeInShopTopBar);
    }
    SetBoardShown(false);
}

void PopupShopTab::Show(ShopItemType type) {
    OnSelectTab(static_cast<int>(type));
    Show();
}

void PopupShopTab::Hide() {
    BasePopupTab::Hide();
    SetBoardShown(true);
}

// Board and shop backdrop are switched in opposite directions, so Show and Hide must stay paired
// or the board remains hidden after closing. Either part may be absent and is then skipped.
void PopupShopTab::SetBoardShown(bool isShown) {
    if (GamePlayGroup* play = Orlix::Pool::Get<GamePlayGroup>()) {
        if (engine::GameObject* board = play->curLevelTube.Get()) {
            board->SetActive(isShown);
        }
    }
    if (Orlix::UIGroup* ui = Orlix::Pool::Get<Orlix::UIGroup>()) {
        ui->SetActiveBackgroundThemeInShop(!isShown);
    }
}

// The base runs first, since UpdateBottomButton reads currentTab, which the base class holds. The
// index is clamped before the cast: -1 becomes the first tab and 5 the last, keeping the title
// lookup in range.
void PopupShopTab::OnSelectTab(int tabIndex) {
    BasePopupTab::OnSelectTab(tabIndex);
    UpdateBottomButton();
    SetShopItemType(static_cast<ShopItemType>(std::clamp(tabIndex, 0, 2)));
}

// Once the popup has been shown, UPDATE_MONEY takes the first branch and only judges the bottom
// button again; the gold label then follows UPDATE_MONEY_TEXT. Before that, either event refreshes
// the label. The parameter is moved into the base call, so it must not be read afterwards.
void PopupShopTab::OnEventRaise(const std::string& gameEvent, EventParam param) {
    BasePopupTab::OnEventRaise(gameEvent, std::move(param));
    if (gameEvent == EventList::GamePlay::UPDATE_MONEY && isHaveShowFirstTime) {
        UpdateBottomButton();
    } else if (gameEvent == EventList::GamePlay::UPDATE_MONEY_TEXT ||
               gameEvent == EventList::GamePlay::UPDATE_MONEY) {
        if (engine::Text* money = textMoney.Get()) {
            money->SetText(std::to_string(Player().money));
        }
    }
}

// Switches the visible content to one tab without touching cells or prices. The value indexes
// kTitles directly, so the titles must stay in enum order and `type` must be one of the three
// tabs.
void PopupShopTab::SetShopItemType(ShopItemType type) {
    static const char* const kTitles[] = {"BALL", "TUBE", "THEME"};
    Orlix::LocalizationWrapper::Translation(textShopTitle, kTitles[static_cast<int>(type)]);
    auto show = [](const engine::ObjectHandle<engine::GameObject>& handle, bool on) {
        if (engine::GameObject* object = handle.Get()) {
            object->SetActive(on);
        }
    };
    // Only balls use their plain scroll view; tubes and themes are shown through their pagers, so
    // their plain views are kept off.
    show(scrollViewBall, type == ShopItemType::Ball);
    show(scrollViewTube, false);
    show(scrollViewTheme, false);
    for (auto [snap, kind] : {std::pair{shopTabTubeScrollSnap.Get(), ShopItemType::Tube},
                              std::pair{shopTabThemeScrollSnap.Get(), ShopItemType::Theme}}) {
        if (snap != nullptr) {
            snap->gameObject()->SetActive(type == kind);
        }
    }
    if (ButtonShowRewardWithDelay* advert = buttonWatchAd.Get()) {
        advert->gameObject()->SetActive(true);
    }
    if (engine::Button* random = buttonWatchOpenRandom.Get()) {
        random->gameObject()->SetActive(true);
    }
    if (engine::Text* hint = textTubeHint.Get()) {
        hint->gameObject()->SetActive(false);
        const int owned = Player().unlockedTube ? static_cast<int>(Player().unlockedTube->size()) : 0;
        Orlix::LocalizationWrapper::Translation(textTubeHint,
                                                owned < TubeSkinCount() ? kTubeHintSome : kTubeHintAll);
    }
}

// Does nothing while the popup is inactive, so no grid is built until the shop is really on
// screen. The button comes last because it looks for locked cells, which the three calls before it
// have just marked.
void PopupShopTab::UpdateShopTabAll() {
    if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
        return;
    }
    UpdateShopTab(ShopItemType::Ball);
    UpdateShopTab(ShopItemType::Tube);
    UpdateShopTab(ShopItemType::Theme);
    UpdateBottomButton();
}

// Brings one tab in line with the player data. For tubes and themes it also pushes the current
// choice to the board, so every full refresh on opening reapplies both. It is the step that makes
// a purchase or a selection visible.
void PopupShopTab::UpdateShopTab(ShopItemType type) {
    Orlix::PlayerSecret& player = Player();
    GamePlayGroup* play = Orlix::Pool::Get<GamePlayGroup>();
    if (type == ShopItemType::Theme) {
        const int count = static_cast<int>(ShopCatalog::ListThemeByShop().size());
        InitShopTabScrollSnap(shopTabThemeScrollSnap.Get(), type, count);
        const auto selected = ShopCatalog::GetThemeShopIndex(player.currentThemeType);
        // A current theme that the shop does not list becomes -1, which equals no cell id, so no
        // cell is marked as selected.
        MarkCells(type, selected.value_or(-1),
                  ThemeShopIndexes(player.unlockedTheme.value_or(std::vector<ThemeType>{})));
        if (play != nullptr) {
            play->SetTheme(player.currentThemeType);
        }
    } else if (type == ShopItemType::Tube) {
        InitShopTabScrollSnap(shopTabTubeScrollSnap.Get(), type, TubeSkinCount());
        MarkCells(type, player.currentTubeType, player.unlockedTube.value_or(std::vector<int>{}));
        if (play != nullptr) {
            play->UpdateTubeSkin();
        }
    } else if (engine::GameObject* balls = scrollViewBall.Get()) {
        // The balls tab has no grid: it shows the ball set in use.
        if (engine::GameObject* current = balls->Find(kCurrentBallSet)) {
            if (auto* content = current->GetComponent<ShopTabItemContent>()) {
                content->BindParts();
                content->SetItemContent(ShopItemType::Ball, player.currentBallType);
            }
        }
    }
}

// Builds a grid once, creating one cell per entry on the pager's pages, and hooks up taps. Later
// calls return at the first check, so a changed `count` has no effect on a grid already built.
void PopupShopTab::InitShopTabScrollSnap(ShopTabScrollSnap* snap, ShopItemType type, int count) {
    auto& data = m_Data[static_cast<std::size_t>(type)];
    if (data || snap == nullptr) {
        return;
    }
    // An engaged entry in m_Data is the sign that the grid is built; both the check above and
    // UpdateBottomButton rely on it. With no pager the entry stays empty and a later refresh tries
    // again.
    data.emplace();
    engine::GameObject* tmpl = prefabShopTabItem.Get();
    for (int i = 0; i < count && tmpl != nullptr; ++i) {
        engine::GameObject* page = snap->GetScrollViewFromIndex(i);
        if (page == nullptr) {
            break;
        }
        engine::GameObject* cellObject = engine::Instantiate(*tmpl, page);
        cellObject->SetActive(true);
        // Laid out in two columns of three rows on its page.
        const int slot = i % ShopCatalog::NUMBER_ITEM_EACH_TAB;
        // Slot 0 lands at (-220, 400), slot 3 at (220, 0) and slot 5 at (220, -400): even slots go
        // left, odd ones right, and each pair moves one row down.
        cellObject->transform()->SetAnchoredPosition({(slot % 2 == 0 ? -1.0f : 1.0f) * kCellSpacingX / 2.0f,
                                                      kCellSpacingY * static_cast<float>(1 - slot / 2)});
        auto* cell = cellObject->GetComponent<ShopTabItem>();
        if (cell == nullptr) {
            continue;
        }
        // Binding here fills the part handles whether or not Awake has already run on the new
        // cell, before the content is drawn.
        cell->BindParts();
        if (auto* picture = cellObject->GetComponent<engine::Image>()) {
            // Taps are taken by the pager and matched to cells in CellAt, so the cell's own
            // picture stays out of hit testing.
            picture->SetRaycastTarget(false);
        }
        // Creation order is shop order: MarkCells and CellAt both use the place in this list as
        // the shop position.
        data->listItem.emplace_back(cell);
        cell->SetItemContent(type, i);
    }
    engine::ObjectHandle<PopupShopTab> self(this);
    // CellAt yields a shop position. Themes are selected by that position, while tubes are stored
    // by skin id and need the mapping first.
    snap->onClickOnScroll = [self, type](engine::Vector2 point) {
        PopupShopTab* shop = self.Get();
        if (shop == nullptr) {
            return;
        }
        if (const auto index = shop->CellAt(type, point)) {
            shop->OnSelectItem(type == ShopItemType::Tube ? ShopCatalog::GetTubeIndexFromShop(*index)
                                                          : *index);
        }
    };
    snap->GoToScreen(0);
}

// Walks entry ids, not positions: a tube id is first mapped to its shop position, and an id that
// maps outside the grid is skipped. `selected` and `owned` must therefore hold ids. Selected is
// tested last and wins, so the entry in use never shows as merely unlocked.
void PopupShopTab::MarkCells(ShopItemType type, int selected, const std::vector<int>& owned) {
    const std::vector<ShopTabItem*> cells = Cells(type);
    for (int id = 0; id < static_cast<int>(cells.size()); ++id) {
        const int position = type == ShopItemType::Tube ? ShopCatalog::GetTubeShopIndex(id) : id;
        if (position < 0 || position >= static_cast<int>(cells.size())) {
            continue;
        }
        ShopTabItem::State state = ShopTabItem::State::Locked;
        if (std::find(owned.begin(), owned.end(), id) != owned.end()) {
            state = ShopTabItem::State::Unlocked;
        }
        if (id == selected) {
            state = ShopTabItem::State::Selected;
        }
        cells[static_cast<std::size_t>(position)]->SetItemState(state);
    }
}

// Leaves out cells whose object is gone. A tab whose grid is not built, and the balls tab, give an
// empty list.
std::vector<ShopTabItem*> PopupShopTab::Cells(ShopItemType type) const {
    std::vector<ShopTabItem*> cells;
    if (const auto& data = m_Data[static_cast<std::size_t>(type)]) {
        for (const auto& handle : data->listItem) {
            if (ShopTabItem* cell = handle.Get()) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

ShopTabScrollSnap* PopupShopTab::SnapOf(ShopItemType type) const {
    if (type == ShopItemType::Tube) {
        return shopTabTubeScrollSnap.Get();
    }
    return type == ShopItemType::Theme ? shopTabThemeScrollSnap.Get() : nullptr;
}

// Locked cells are passed over, so tapping one does nothing. Inactive cells are skipped as well.
// The entry in use still counts as a hit, so tapping it selects it again and closes the shop.
std::optional<int> PopupShopTab::CellAt(ShopItemType type, engine::Vector2 point) const {
    const std::vector<ShopTabItem*> cells = Cells(type);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        ShopTabItem* cell = cells[i];
        if (cell->itemState == ShopTabItem::State::Locked || !cell->gameObject()->activeInHierarchy()) {
            continue;
        }
        if (ShopTabScrollSnap::RectContains(*cell->gameObject(), point)) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// For grids the answer comes from the cell states, so it is only as fresh as the last MarkCells;
// an unbuilt grid answers false. For balls it compares ids with the owned list: with 3 sets and
// {0, 2} owned, id 1 is missing and the result is true.
bool PopupShopTab::HasLockedCell(ShopItemType type) const {
    if (type == ShopItemType::Ball) {
        // No grid: a ball set is locked while the player does not own it.
        const std::vector<int> owned = Player().unlockedBall.value_or(std::vector<int>{});
        for (int id = 0; id < BallSetCount(); ++id) {
            if (std::find(owned.begin(), owned.end(), id) == owned.end()) {
                return true;
            }
        }
        return false;
    }
    const std::vector<ShopTabItem*> cells = Cells(type);
    return std::any_of(cells.begin(), cells.end(),
                       [](const ShopTabItem* cell) { return cell->itemState == ShopTabItem::State::Locked; });
}

std::int64_t PopupShopTab::PriceOf(ShopItemType type) {
    const GameConfig& config = Config();
    switch (type) {
        case ShopItemType::Tube:
            return config.priceRandomTube;
        case ShopItemType::Theme:
            return config.priceRandomTheme;
        case ShopItemType::Ball:
            break;
    }
    return config.priceRandomBall;
}

void PopupShopTab::UpdateBottomButton() {
    const auto type = static_cast<ShopItemType>(std::clamp(currentTab, 0, 2));
    // A grid tab before its first build has nothing to mark yet; the balls tab has no grid and
    // follows the ball sets owned, so it never keeps the price or state of the tab shown before.
    if (type != ShopItemType::Ball && !m_Data[static_cast<std::size_t>(type)]) {
        return;
    }
    ButtonShowRewardWithDelay* advert = buttonWatchAd.Get();
    if (engine::Text* text = advert != nullptr ? advert->buttonText.Get() : nullptr;
        text != nullptr && !advert->isCountDown) {
        // While the button counts down its text is the time left; it puts this text back itself.
        text->SetText("+ " + std::to_string(Config().watchAdInShopMoneyReward));
    }
    const std::int64_t price = PriceOf(type);
    if (engine::Text* text = textOpenRandom.Get()) {
        text->SetText(std::to_string(price));
    }
    // Both conditions are needed: at a price of 500, a player with 499 gold gets a disabled
    // button, and so does a rich player who owns the whole tab. Equal gold is enough.
    if (engine::Button* button = buttonWatchOpenRandom.Get()) {
        button->SetInteractable(HasLockedCell(type) && Player().money >= price);
    }
}

bool PopupShopTab::IsAdLocked() const {
    const ButtonShowRewardWithDelay* advert = buttonWatchAd.Get();
    return advert != nullptr && advert->isCountDown;
}

// Asks for the purchase but changes nothing itself: price and callback go out with the event, and
// OnBuyRandomItem runs only if the callback is invoked.
void PopupShopTab::OnClickOpenRandomItem() {
    const auto type = static_cast<ShopItemType>(std::clamp(currentTab, 0, 2));
    // The gold check takes the price once the purchase has run: with nothing left to unlock it is
    // never asked, so no gold goes for nothing.
    if (!HasLockedCell(type)) {
        platform::Log("Shop: nothing left to unlock on this tab");
        return;
    }
    engine::ObjectHandle<PopupShopTab> self(this);
    std::function<void()> paid = [self] {
        if (PopupShopTab* shop = self.Get()) {
            shop->OnBuyRandomItem();
        }
    };
    Orlix::EventController::RaiseEvent(
        EventList::GamePlay::CHECK_USE_MONEY,
        EventParam(static_cast<engine::Component*>(this), PriceOf(type), paid));
}

// Draws an entry the player lacks, makes it current and records it as owned. It checks no gold, so
// it should be reached through the callback from OnClickOpenRandomItem. An empty pick returns
// before any player data is changed.
void PopupShopTab::OnBuyRandomItem() {
    const auto type = static_cast<ShopItemType>(std::clamp(currentTab, 0, 2));
    Orlix::PlayerSecret& player = Player();
    const auto draw = RandomUtils::EngineIntDraw();
    int shopIndex = 0;
    int itemIndex = 0;  // what the card draws: the shop index, or for a tube its mapped skin id
    if (type == ShopItemType::Theme) {
        const std::vector<ThemeType>& themes = ShopCatalog::ListThemeByShop();
        const std::vector<int> owned =
            ThemeShopIndexes(player.unlockedTheme.value_or(std::vector<ThemeType>{}));
        const auto pick = ShopCatalog::PickNotOwned(static_cast<int>(themes.size()), owned, draw);
        if (!pick) {
            platform::LogError("Shop: every theme is owned; nothing to unlock");
            return;
        }
        // For themes the pick is a shop index, and the player data stores the ThemeType found
        // there.
        player.currentThemeType = themes[static_cast<std::size_t>(*pick)];
        Add(player.unlockedTheme, player.currentThemeType);
        shopIndex = *pick;
        itemIndex = *pick;
        PushLevelEvent(Orlix::TrackingEvent::BuyRandomTheme{});
    } else if (type == ShopItemType::Tube) {
        ReturnLiftedTube();
        const auto pick = ShopCatalog::PickNotOwned(TubeSkinCount(),
                                                    player.unlockedTube.value_or(std::vector<int>{}), draw);
        if (!pick) {
            platform::LogError("Shop: every tube skin is owned; nothing to unlock");
            return;
        }
        // For tubes the pick is a skin id, stored as it is; the pager needs the shop position,
        // hence the mapping below.
        player.currentTubeType = *pick;
        Add(player.unlockedTube, *pick);
        shopIndex = ShopCatalog::GetTubeShopIndex(*pick);
        itemIndex = ShopCatalog::GetTubeIndexFromShop(*pick);
        PushLevelEvent(Orlix::TrackingEvent::BuyRandomTube{});
    } else {
        const auto pick =
            ShopCatalog::PickNotOwned(BallSetCount(), player.unlockedBall.value_or(std::vector<int>{}), draw);
        if (!pick) {
            platform::LogError("Shop: every ball set is owned; nothing to unlock");
            return;
        }
        player.currentBallType = *pick;
        Add(player.unlockedBall, *pick);
        shopIndex = *pick;
        itemIndex = *pick;
        PushLevelEvent(Orlix::TrackingEvent::BuyRandomBall{});
    }
    if (Orlix::Pool::Get<Orlix::Game>()->isHaveEffectReceiveItemInShop) {
        PlayReceiveItemCard(type, itemIndex, shopIndex);
    }
    // Marking again turns the new entry to selected and the former one to unlocked, and the button
    // then sees the right locked cells. The price may not be taken yet at this point, so the
    // button is judged once more when UPDATE_MONEY arrives.
    UpdateShopTab(type);
    UpdateBottomButton();
}

// The purchase is already stored when this runs, so a missing card costs only the reveal and the
// page turn.
void PopupShopTab::PlayReceiveItemCard(ShopItemType type, int itemIndex, int shopIndex) {
    Orlix::UIGroup* ui = Orlix::Pool::Get<Orlix::UIGroup>();
    Orlix::EffectReceiveItem* card = ui != nullptr ? ui->ReceiveItemEffect() : nullptr;
    if (card == nullptr) {
        platform::LogWarning("Shop: no received-item card in the scene");
        return;
    }
    engine::ObjectHandle<PopupShopTab> self(this);
    // Set before StartEffect so that the claim finds it. Type and index are captured by value, so
    // changing tabs while the card is up still turns the right pager; balls have no pager and
    // nothing turns.
    card->onClaimCard = [self, type, shopIndex] {
        PopupShopTab* shop = self.Get();
        if (shop == nullptr) {
            return;
        }
        if (ShopTabScrollSnap* snap = shop->SnapOf(type)) {
            snap->GoToScreen(ShopCatalog::PageOf(shopIndex));
        }
    };
    card->StartEffect(static_cast<int>(type), itemIndex);
}

// The meaning of `itemIndex` depends on the current tab: a shop index for themes, a skin id for
// tubes, a set id for balls. Only the theme index is range-checked here, because it reads from a
// list. Ownership is not checked; CellAt has already passed over locked cells.
void PopupShopTab::OnSelectItem(int itemIndex) {
    const auto type = static_cast<ShopItemType>(std::clamp(currentTab, 0, 2));
    Orlix::PlayerSecret& player = Player();
    if (type == ShopItemType::Theme) {
        const std::vector<ThemeType>& themes = ShopCatalog::ListThemeByShop();
        if (itemIndex < 0 || itemIndex >= static_cast<int>(themes.size())) {
            return;
        }
        player.currentThemeType = themes[static_cast<std::size_t>(itemIndex)];
    } else if (type == ShopItemType::Tube) {
        ReturnLiftedTube();
        player.currentTubeType = itemIndex;
    } else {
        player.currentBallType = itemIndex;
    }
    // The new choice is applied to cells and board before Hide brings the board back into view.
    UpdateShopTab(type);
    Hide();
}

// The balance is not changed here: the reward leaves as an ADD_MONEY event, and the label and
// bottom button are refreshed when the money events come back through OnEventRaise.
void PopupShopTab::OnWatchAdReward() {
    const std::int64_t reward = Config().watchAdInShopMoneyReward;
    Orlix::EventController::RaiseEvent(EventList::GamePlay::ADD_MONEY,
                                       EventParam(static_cast<engine::Component*>(this), reward));
    const auto type = static_cast<ShopItemType>(std::clamp(currentTab, 0, 2));
    if (type == ShopItemType::Theme) {
        PushLevelEvent(Orlix::TrackingEvent::ShowRewardAdRandomTheme{});
    } else if (type == ShopItemType::Ball) {
        PushLevelEvent(Orlix::TrackingEvent::ShowRewardAdRandomBall{});
    }
}

}  // namespace Orlix
