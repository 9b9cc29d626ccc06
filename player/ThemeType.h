// The board themes a player can own and select; the numbers are stored in the player record.
#pragma once

namespace Orlix {

enum class ThemeType : int {
    None = 0,
    Day = 10,
    NightV1 = 11,
    NightV2 = 12,
    Baby = 100,
    Bee = 101,
    Candy = 102,
    Cat = 103,
    City = 104,
    Farm = 105,
    Forest = 106,
    Grey = 107,
    Ocean = 108,
    Pyramid = 109,
    Sea = 110,
    Season = 111,
    Soft = 112,
    Space = 113,
    Valley = 114,
    Violet = 115,
    Desert = 116,
    Paris = 117,
    Village = 118,
    Xmas = 119,
};

}  // namespace Orlix
