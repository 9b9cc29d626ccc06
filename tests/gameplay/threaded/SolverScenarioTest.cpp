// The scenarios that run the solver's worker thread in the real scene: the hint's playback and whole
// levels played by the autoplay's solver taps with the record saved and reloaded. They also run under
// ThreadSanitizer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "engine/core/SceneManager.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "gameplay/Tube.h"
#include "levels/Solve/AutoSolve.h"
#include "tests/support/GameTestApp.h"
#include "ui/GamePlayUIGroup.h"
#include "ui/GamePopups.h"
#include "ui/GroupInvalidMove.h"
#include "ui/UIGroup.h"

using namespace Orlix;

namespace {

using testing_support::GameTestApp;

const std::string kScreen = "GamePlayCanvas/GamePlayUIGroup/";

bool BlockerOn(GameTestApp& app) {
    return app.UI().lockAllClick.Get()->activeSelf();
}

TEST(HintScenario, FreeHintPlaysAtMostFiveSolverMovesBehindTheClickBlocker) {
    GameTestApp app;
    app.Player().level = 7;  // a generated level needing more than five moves
    Orlix::EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL, EventParam());
    app.Frames(1);
    ASSERT_FALSE(BlockerOn(app));
    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    ASSERT_NE(app.Controller().TubeOut(), nullptr);

    app.Tap(kScreen + "HintBtn");
    EXPECT_TRUE(app.Controller().IsHintRunning());
    EXPECT_EQ(app.Controller().TubeOut(), nullptr) << "the lifted tube goes back when the hint starts";
    EXPECT_TRUE(BlockerOn(app));
    // A tap while the hint runs is swallowed by the blocker: whatever is lifted after it is the
    // hint's own first source (the search is handed over from the frame after the hint's start).
    app.TapTube(1);
    const auto* solver = engine::SceneManager::FindObjectOfType<Orlix::Solve::AutoSolve>(true);
    ASSERT_NE(solver, nullptr);
    const std::vector<Orlix::Solve::Move> moves = solver->BestSolve();
    ASSERT_FALSE(moves.empty());
    ASSERT_NE(moves[0].x, 1) << "the swallowed tap must aim at another tube than the hint's";
    if (const Orlix::Tube* lifted = app.Controller().TubeOut()) {
        EXPECT_EQ(lifted->Id(), moves[0].x);
    }

    for (int frame = 0; frame < 60 * 120 && app.Controller().IsHintRunning(); ++frame) {
        app.Frames(1);
    }
    ASSERT_FALSE(app.Controller().IsHintRunning());
    EXPECT_FALSE(BlockerOn(app));
    EXPECT_EQ(app.Game().countMove, 5);
    EXPECT_EQ(app.Controller().StepCount(), 5) << "hint moves are moves: undo takes them back";
    EXPECT_FALSE(app.UI().GetPopup<PopupLoadingHint>()->IsShowing());
}

// Plays until `levels` levels are won, by the autoplay's solver taps; false on a time-out.
bool PlayLevels(GameTestApp& app, int levels) {
    const int target = app.Player().level + levels;
    for (int frame = 0; frame < 60 * 60 * 20 && app.Player().level < target; ++frame) {
        app.Frames(1);
    }
    return app.Player().level >= target;
}

TEST(HintScenario, ProvedDeadEndSaysSoAndPointsAtTheExtraTube) {
    GameTestApp::Options options;
    options.overrides = {{"isHaveMinorTube", "false"}};
    GameTestApp app(options);
    // Two layers of each colour in tubes of four: no tube can ever be completed.
    LevelData board;
    board.numberTube = 3;
    board.tubes = {TubeData{{0, 1}}, TubeData{{1, 0}}};
    app.Deal(board);
    app.Tap(kScreen + "HintBtn");
    for (int frame = 0; frame < 60 * 10 && app.Controller().IsHintRunning(); ++frame) {
        app.Frames(1);
    }
    ASSERT_FALSE(app.Controller().IsHintRunning());
    const auto* solver = engine::SceneManager::FindObjectOfType<Orlix::Solve::AutoSolve>(true);
    EXPECT_EQ(solver->Verdict(), Orlix::Solve::SolveVerdict::Unsolvable);
    EXPECT_EQ(app.UI().InvalidMove()->content.Get()->text(), "No solution from here");
    EXPECT_TRUE(app.UI().gamePlayUIGroup.Get()->handAddTube.Get()->activeSelf());
    EXPECT_EQ(app.Game().countMove, 0);
}

TEST(PlayThrough, FirstFiveLevelsBySolverTapsAreSavedAndSurviveARestart) {
    GameTestApp::Options options;
    options.autoplay = true;
    auto saved = std::make_unique<platform::MemorySettingsStore>();
    {
        GameTestApp app(options);
        ASSERT_TRUE(PlayLevels(app, 5));
        EXPECT_EQ(app.Player().level, 5);
        EXPECT_EQ(app.Player().highestLevel, 5);
        // The record in the store, as the next start reads it.
        const Orlix::PlayerSecret record = app.StoredRecord();
        EXPECT_EQ(record.level, 5);
        EXPECT_FALSE(record.isAddOneTube);
        saved = GameTestApp::CopyStore(app.settings());
    }
    GameTestApp::Options again;
    again.startFrom = saved.get();
    GameTestApp reopened(again);
    EXPECT_EQ(reopened.Player().level, 5);
    EXPECT_FALSE(reopened.Controller().IsTutorial());
    EXPECT_EQ(reopened.UI().gamePlayUIGroup.Get()->levelTxt.Get()->text(), "LEVEL 6");
}

}  // namespace
