/*
 * Converts between the shop's display order and theme or tube ids, using two fixed lists that are
 * built on first call and handed out by reference. Tubes convert both ways through a single
 * permutation, themes only from type to position. PickNotOwned stands apart: it works on plain ids
 * and leaves the randomness to its caller.
 */
#include "shop/ShopCatalog.h"

#include <algorithm>
#include <cctype>

const std::vector<ThemeType>& ShopCatalog::ListThemeByShop() {
    static const std::vector<ThemeType> themes = {
        ThemeType::NightV1, ThemeType::Baby,   ThemeType::Ocean, ThemeType::Sea,     ThemeType::Space,
        ThemeType::Forest,  ThemeType::Desert, ThemeType::Paris, ThemeType::Village, ThemeType::Xmas,
    };
    return themes;
}

const std::vector<int>& ShopCatalog::listTubeShopIndex() {
    // Each id from 0 to 22 must appear exactly once, or the search in GetTubeShopIndex could miss.
    // Position 1 holds 12 and position 12 holds 1.
    static const std::vector<int> order = {0, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                           1, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11};
    return order;
}

int ShopCatalog::GetTubeIndexFromShop(int position) {
    const std::vector<int>& order = listTubeShopIndex();
    if (position >= 0 && position < static_cast<int>(order.size())) {
        return order[static_cast<std::size_t>(position)];
    }
    return position;
}

int ShopCatalog::GetTubeShopIndex(int tubeId) {
    const std::vector<int>& order = listTubeShopIndex();
    if (tubeId < 0 || tubeId >= static_cast<int>(order.size())) {
        return tubeId;
    }
    return static_cast<int>(std::find(order.begin(), order.end(), tubeId) - order.begin());
}

std::string ShopCatalog::ThemeNameTerm(std::string_view enumName) {
    if (enumName == "NightV1") {
        return "night";
    }
    std::string term(enumName);
    // std::tolower is undefined for negative char values, hence the unsigned char parameter.
    std::transform(term.begin(), term.end(), term.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return term;
}

std::optional<int> ShopCatalog::GetThemeShopIndex(ThemeType theme) {
    const std::vector<ThemeType>& themes = ListThemeByShop();
    const auto it = std::find(themes.begin(), themes.end(), theme);
    if (it == themes.end()) {
        return std::nullopt;
    }
    return static_cast<int>(it - themes.begin());
}

std::optional<int> ShopCatalog::PickNotOwned(int count, std::span<const int> owned, const IntDraw& draw) {
    std::vector<int> free;
    for (int id = 0; id < count; ++id) {
        if (std::find(owned.begin(), owned.end(), id) == owned.end()) {
            free.push_back(id);
        }
    }
    if (free.empty()) {
        return std::nullopt;
    }
    // With count 5 and ids 1 and 3 owned, free holds 0, 2 and 4, so a draw of 1 gives id 2.
    const std::int32_t at = draw(0, static_cast<std::int32_t>(free.size()));
    if (at < 0 || at >= static_cast<std::int32_t>(free.size())) {
        return std::nullopt;
    }
    return free[static_cast<std::size_t>(at)];
}
