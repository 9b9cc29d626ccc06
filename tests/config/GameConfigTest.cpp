/*
 * Checks how configuration values are chosen: the animation set, the difficulty table, the colour
 * count for a level, and colours by index or hex text. The tests fill a GameConfig or ColorData by
 * hand with values that differ per source, so the result shows which source was picked. Game
 * supplies the flags that make the choice.
 */
#include "config/GameConfig.h"

#include "config/Rgba.h"

#include <gtest/gtest.h>

using namespace Orlix;

using Orlix::Game;

TEST(GameConfig, AnimationSetFollowsTheFlags) {
    GameConfig config;
    config.animDataV1.timeLiquidOut = 1;
    config.animDataV2.timeLiquidOut = 2;
    config.animDataSplitItRight.timeLiquidOut = 3;
    struct Case {
        bool split;
        int version;
        float expected;
    };
    // The split flag wins over any version. Without it, version 2 picks the second set, and 0 and
    // 1 pick the first.
    for (const Case c :
         {Case{false, 0, 1}, Case{false, 1, 1}, Case{false, 2, 2}, Case{true, 2, 3}, Case{true, 0, 3}}) {
        Game game;
        game.isSplitItRight = c.split;
        game.animDataVersion = c.version;
        EXPECT_EQ(config.animData(game).timeLiquidOut, c.expected) << c.split << " " << c.version;
    }
}

TEST(GameConfig, DifficultyTableFollowsTheVersion) {
    GameConfig config;
    config.difficultyConfigV3 = {{3, 1, 0, 0}};
    config.difficultyConfigV7 = {{7, 1, 0, 0}};
    // Only 7 has a table of its own here; the other versions tried, 8 included, use V3.
    for (const int version : {0, 3, 6, 8}) {
        Game game;
        game.difficultyVersion = version;
        EXPECT_EQ(config.DifficultyColorCount(game, 0), 3) << version;
    }
    Game seven;
    seven.difficultyVersion = 7;
    EXPECT_EQ(config.DifficultyColorCount(seven, 0), 7);
}

TEST(GameConfig, DifficultyLookupByLevelNumber) {
    const std::vector<DifficultyRow> table = {{3, 1, 0, 0}, {5, 6, 4, 6}};
    struct Case {
        int levelNumber, colours;
    };
    // A row holds colours, first level, period and colours on the period. Level 6 reaches the
    // second row and gives 5; level 8 is a multiple of 4 and gives 6. The function takes a
    // zero-based index, but both the first level and the period are matched against the number
    // counted from one.
    for (const Case c : {Case{1, 3}, Case{5, 3}, Case{6, 5}, Case{7, 5}, Case{8, 6}, Case{9, 5}, Case{12, 6},
                         Case{16, 6}, Case{17, 5}}) {
        EXPECT_EQ(GameConfig::ColorCountFromTable(table, c.levelNumber - 1), c.colours)
            << "level " << c.levelNumber;
    }
}

TEST(GameConfig, DifficultyLookupEdgeRows) {
    // Not sorted by y: the last fitting row in list order wins, not the one with the largest y.
    const std::vector<DifficultyRow> unsorted = {{3, 1, 0, 0}, {9, 20, 0, 0}, {5, 10, 0, 0}};
    // Index 24 is level 25, which all three rows fit, so the last one, with 5 colours, wins over
    // the row starting at 20.
    EXPECT_EQ(GameConfig::ColorCountFromTable(unsorted, 24), 5);
    EXPECT_EQ(GameConfig::ColorCountFromTable(unsorted, 9), 5);
    EXPECT_EQ(GameConfig::ColorCountFromTable(unsorted, 8), 3);

    // A period between 0 and 1 truncates to 0 and never matches; fractions truncate toward zero.
    EXPECT_EQ(GameConfig::ColorCountFromTable({{4.9f, 1, 0.5f, 8}}, 0), 4);
    // Period 2.7 becomes 2 and 6.8 becomes 6; index 1 is level 2, a multiple of 2, so the answer
    // is 6.
    EXPECT_EQ(GameConfig::ColorCountFromTable({{4, 1, 2.7f, 6.8f}}, 1), 6);
    // Level 3 divides evenly by -3, yet the answer stays 4: a negative period never matches.
    EXPECT_EQ(GameConfig::ColorCountFromTable({{4, 1, -3, 6}}, 2), 4);

    // No row applies yet, or none at all: a configuration error, not a guess.
    EXPECT_FALSE(GameConfig::ColorCountFromTable({{5, 4, 0, 0}}, 2).has_value());
    EXPECT_FALSE(GameConfig::ColorCountFromTable({}, 0).has_value());
    // 1e20 does not fit an int, and converting it would be undefined behaviour, so there must be
    // no value.
    EXPECT_FALSE(GameConfig::ColorCountFromTable({{1e20f, 1, 0, 0}}, 0).has_value());
}

TEST(ColorData, ColoursWrapAroundTheirSet) {
    ColorData data;
    data.colors = {engine::Color(0.1f, 0, 0), engine::Color(0.2f, 0, 0)};
    data.colorsNightV1 = {engine::Color(0.9f, 0, 0), engine::Color(0.8f, 0, 0)};
    data.blindColor = engine::Color(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(data.GetColor(1, false).r, 0.2f);
    EXPECT_EQ(data.GetColor(1, true).r, 0.8f);
    EXPECT_EQ(data.GetColor(2, false).r, 0.1f);
    // In C++ -1 % 2 is -1, so a plain remainder would index before the start; the wrap must give
    // 1. Likewise -4 gives 0.
    EXPECT_EQ(data.GetColor(-1, false).r, 0.2f);
    EXPECT_EQ(data.GetColor(-4, true).r, 0.9f);
    ColorData empty;
    empty.blindColor = engine::Color::black();
    // With no colours to wrap around, the blind colour is returned instead.
    EXPECT_EQ(empty.GetColor(3, false), engine::Color::black());
}

TEST(Rgba, ParsesDesignerHex) {
    // Six digits mean full opacity; eight carry alpha last. Digits may be in either case.
    EXPECT_EQ(Rgba::FromHex("#E53935"), (Rgba{0xE5, 0x39, 0x35, 0xFF}));
    EXPECT_EQ(Rgba::FromHex("#e5393580"), (Rgba{0xE5, 0x39, 0x35, 0x80}));
    // The # is required, followed by exactly six or eight hex digits and nothing else, not even a
    // trailing space.
    for (const char* bad : {"", "#", "E53935", "#E5393", "#E53935F", "#G53935", "#E53935 "}) {
        EXPECT_FALSE(Rgba::FromHex(bad).has_value()) << bad;
    }
    EXPECT_EQ((Rgba{1, 2, 255, 16}).ToHex(), "#0102FF10");
    // Channels are divided by 255, so 51 becomes 0.2.
    EXPECT_EQ((Rgba{255, 0, 51, 255}).ToColor(), engine::Color(1.0f, 0.0f, 0.2f, 1.0f));
}
