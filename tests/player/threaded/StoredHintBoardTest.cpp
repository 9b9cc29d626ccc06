// A board remembered with a level hint, read back at the next start: one that can still be won is
// replayed, one already won or proved unwinnable is dropped so that the level is dealt afresh.
#include <gtest/gtest.h>

#include "framework/Controllers.h"
#include "player/DataController.h"
#include "tests/support/GameTestApp.h"

using namespace Orlix;

namespace {

using testing_support::GameTestApp;

// Only the filled tubes are listed; numberTube counts the empty ones too, so 4 with two lists
// leaves two tubes empty.
LevelData BoardOf(int numberTube, std::vector<std::vector<int>> tubes) {
    LevelData board;
    board.numberTube = numberTube;
    for (auto& liquids : tubes) {
        board.tubes.push_back(TubeData{std::move(liquids)});
    }
    return board;
}

// Each case runs the app twice: the first run saves the board with its hint, the second starts
// from a copy of that store.
TEST(StoredHintBoard, OnlyAWinnableBoardIsReplayedAndAutoplayWinsTheLevelEitherWay) {
    struct Case {
        const char* what;
        LevelData board;
        bool isKept;
    };
    // In the last case each colour has 2 + 2 + 1 = 5 layers, one more than a full tube of four.
    const Case cases[] = {
        {"winnable", BoardOf(4, {{0, 1, 0, 1}, {1, 0, 1, 0}}), true},
        {"already won", BoardOf(3, {{0, 0, 0, 0}, {1, 1, 1, 1}}), false},
        {"five layers of each colour", BoardOf(4, {{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameTestApp::Options options;
        options.overrides = {{"isHaveResetLevelHint", "true"}, {"isHaveMinorTube", "false"}};
        std::unique_ptr<platform::MemorySettingsStore> saved;
        {
            // The inner scope ends the first app before the second one starts; the copied store
            // outlives it.
            GameTestApp app(options);
            PlayerSecret& player = app.Player();
            player.level = 6;
            player.lastLevelHint = player.level + 1;
            player.lastLevelHintData = c.board;
            Controllers::Get<DataController>()->SaveData();
            saved = GameTestApp::CopyStore(app.settings());
        }
        // A plain pointer is handed over, so saved has to stay alive as long as the second app.
        options.startFrom = saved.get();
        options.autoplay = true;
        GameTestApp app(options);
        EXPECT_EQ(app.Player().lastLevelHintData.has_value(), c.isKept);
        // A dropped board must also differ from the one dealt in its place.
        EXPECT_EQ(app.Controller().CurrentLevelData() == c.board, c.isKept);
        // Gives up after 18,000 frames, so an unwinnable level fails the test instead of hanging
        // it.
        for (int frame = 0; frame < 60 * 60 * 5 && app.Player().level == 6; ++frame) {
            app.Frames(1);
        }
        EXPECT_EQ(app.Player().level, 7) << "autoplay did not win the level";
    }
}

}  // namespace
