// The shop's fixed orders and choices: which themes it offers, where each tube skin sits in the grid,
// how cells fall into pages, and the random pick of an entry not yet owned.
//
// Pure functions over ids, so the popup, the level gift and the tests share one definition.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "player/ThemeType.h"

class ShopCatalog {
public:
    // Cells on one page of a grid.
    static constexpr int NUMBER_ITEM_EACH_TAB = 6;

    // The themes offered, in shop order; a theme's shop index is its position here.
    static const std::vector<ThemeType>& ListThemeByShop();
    // The order of the tube skins in the shop grid (its own inverse).
    static const std::vector<int>& listTubeShopIndex();

    // The skin id drawn at grid position `position` (the position itself past the list).
    static int GetTubeIndexFromShop(int position);
    // The grid position of skin `tubeId` (the id itself past the list).
    static int GetTubeShopIndex(int tubeId);
    // The shop index of a theme, or nothing for a theme the shop does not offer.
    static std::optional<int> GetThemeShopIndex(ThemeType theme);
    // The translation term naming a theme, from its enumeration name: the name in lower case, and
    // "night" for NightV1.
    static std::string ThemeNameTerm(std::string_view enumName);

    // The page that holds shop index `index`.
    static int PageOf(int index) { return index / NUMBER_ITEM_EACH_TAB; }
    // Pages needed for `count` cells.
    static int PageCount(int count) { return (count + NUMBER_ITEM_EACH_TAB - 1) / NUMBER_ITEM_EACH_TAB; }

    // Draws an int in [min, maxExclusive) (the engine's shared random source in the game).
    using IntDraw = std::function<std::int32_t(std::int32_t min, std::int32_t maxExclusive)>;
    // One of the ids 0 .. count - 1 not in `owned`, picked uniformly with one draw; nothing when
    // every id is owned (no draw is made then).
    static std::optional<int> PickNotOwned(int count, std::span<const int> owned, const IntDraw& draw);
};
