// The kinds of cosmetic the shop sells; a kind's value is also the index of its tab.
#pragma once

namespace Orlix {

enum class ShopItemType : int {
    Ball = 0,
    Tube = 1,
    Theme = 2,
};

}  // namespace Orlix
