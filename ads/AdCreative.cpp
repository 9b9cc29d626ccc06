/*
 * Turns a creative number into one theme and one tube skin from the pooled catalogue, and asks
 * CosmeticsArt for each chosen picture before returning. The number alone selects the pairing, so
 * it stays the same while the catalogue does.
 */
#include "ads/AdCreative.h"

#include "framework/Pool.h"
#include "shop/CosmeticsArt.h"
#include "shop/GameResources.h"

namespace Orlix {

AdCreative AdCreative::Pick(int creative) {
    AdCreative pick;
    const GameResources* resources = Orlix::Pool::Get<GameResources>();
    const auto& themes = resources->themeData.listTheme;
    const int index = creative < 0 ? -creative : creative;
    if (!themes.empty()) {
        const ThemeData::Param& theme = themes[static_cast<std::size_t>(index) % themes.size()];
        pick.themeName = theme.name;
        pick.themePicture = theme.backgroundShop;
        pick.accent = theme.colors.empty() ? theme.textMainColor : theme.colors.front();
        if (pick.themePicture) {
            CosmeticsArt::Ensure(pick.themePicture.name);
        }
    }
    const auto& tubes = resources->listTube;
    if (!tubes.empty()) {
        // Tubes move on once per full round of themes. With 3 themes and 2 tubes, number 4 gives
        // theme 4 % 3 = 1 and tube (4 / 3) % 2 = 1. Without themes the step is 1, which avoids a
        // division by zero.
        const std::size_t step = themes.empty() ? 1 : themes.size();
        pick.tubePicture = tubes[(static_cast<std::size_t>(index) / step) % tubes.size()].tube;
        if (pick.tubePicture) {
            CosmeticsArt::Ensure(pick.tubePicture.name);
        }
    }
    return pick;
}

}  // namespace Orlix
