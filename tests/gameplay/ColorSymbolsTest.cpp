/*
 * Deals a small board, switches the colour symbols on and off, and compares the sprite names found
 * on the layers after each change. A helper walks a tube's liquids and reads the symbol child of
 * each, so the checks cover what is shown and not just the stored setting. One frame is run after
 * switching on before the symbols are read.
 */
#include <gtest/gtest.h>

#include "board/LevelData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "gameplay/ColorSymbols.h"
#include "tests/support/GameTestApp.h"

using namespace Orlix;

namespace {

using testing_support::GameTestApp;

// The symbol sprite each layer of tube `index` shows, bottom first ("" where none shows).
std::vector<std::string> Symbols(GameTestApp& app, int index) {
    std::vector<std::string> out;
    const Orlix::Tube& tube = app.TubeAt(index);
    for (int i = 0; i < tube.liquidCount(); ++i) {
        engine::GameObject* symbol =
            tube.Liquids()[static_cast<std::size_t>(i)]->gameObject()->Find(ColorSymbols::kChildName);
        // A missing child and a hidden one both give an empty string, so the result keeps one
        // entry per layer.
        out.push_back(symbol != nullptr && symbol->activeInHierarchy()
                          ? symbol->GetComponent<engine::Image>()->sprite().name
                          : "");
    }
    return out;
}

TEST(ColorBlindSymbols, TheSwitchDrawsOneShapePerColourOnEveryLayer) {
    GameTestApp app;
    LevelData board;
    board.numberTube = 3;
    // Tubes are dealt top first but Symbols reads bottom first, so 5, 13, 13 is expected as 13,
    // 13, 5.
    board.tubes = {TubeData{{0, 5, 0}}, TubeData{{5, 13, 13}}};
    app.Deal(board);
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(Symbols(app, 0), (std::vector<std::string>{"", "", ""})) << "off by default";

    ColorSymbols::SetOn(true);
    EXPECT_EQ(app.settings().GetInt(ColorSymbols::kSettingKey, 0), 1);
    app.Frames(1);
    EXPECT_EQ(Symbols(app, 0),
              (std::vector<std::string>{"color_symbol_0", "color_symbol_5", "color_symbol_0"}));
    EXPECT_EQ(Symbols(app, 1),
              (std::vector<std::string>{"color_symbol_13", "color_symbol_13", "color_symbol_5"}));

    // A pour moves the symbols with the colours.
    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    app.TapTube(2);
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(Symbols(app, 2), (std::vector<std::string>{"color_symbol_0"}));
    EXPECT_EQ(Symbols(app, 0), (std::vector<std::string>{"color_symbol_0", "color_symbol_5"}));

    ColorSymbols::SetOn(false);
    EXPECT_EQ(Symbols(app, 1), (std::vector<std::string>{"", "", ""}));
}

}  // namespace
