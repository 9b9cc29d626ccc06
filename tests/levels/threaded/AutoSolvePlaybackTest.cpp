/*
 * Plays solver results back against a fake controller that records every tap with its game time.
 * The search runs on a worker thread, so tests poll until it has finished before they read the
 * result, while playback moves on only as frames are stepped. A typical test solves a board,
 * starts the playback, runs frames and compares the recorded taps with the solution. The fixture
 * binds the solver to the game's levels and the controller before any of this.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "config/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "levels/Solve/AutoSolve.h"
#include "levels/Solve/SolveSearch.h"
#include "platform/MainThreadQueue.h"
#include "tests/levels/Solve/SolveTestBoards.h"

using namespace Orlix;

using Orlix::Solve::AutoSolve;
using Orlix::Solve::BoardShape;
using Orlix::Solve::Move;
using Orlix::Solve::SearchSettings;
using Orlix::Solve::SolveSearch;

namespace {

// Records taps with the game time they came at, and serves a fixed board as the snapshot.
class FakeController : public Orlix::Solve::ISolveGameController {
public:
    struct Tap {
        int id;
        double time;
    };
    // Must be set before a snapshot is taken, because the snapshot is written through it; SetUp
    // does so.
    Orlix::Game* game = nullptr;
    LevelData board;
    BoardShape shape;
    AnimationData timing;
    std::vector<Tap> taps;
    int snapshots = 0;

    void TubeClickAction(int id) override { taps.push_back({id, engine::Time::timeAsDouble()}); }
    BoardShape SnapshotCurrentState() override {
        ++snapshots;
        // The board is handed over by writing the level that the solver was bound to; just the
        // shape goes back as the return value.
        game->currentStateLevel = board;
        return shape;
    }
    BoardShape CurrentLevelShape() const override { return shape; }
    int LevelCounter() const override { return 41; }
    const AnimationData& GetAnimationData() const override { return timing; }
};

// The first seed whose first-found solution has exactly `moves` pours.
LevelData BoardWithFirstSolutionOf(std::size_t moves) {
    SearchSettings first;
    // Matches the way the hint searches. A search for the best solution could return a shorter
    // list, and the length chosen here would not hold during playback.
    first.isStopOnFirstResult = true;
    for (std::uint32_t seed = 1; seed < 2000; ++seed) {
        for (int colors = 2; colors <= 4; ++colors) {
            const LevelData level = solvetest::RandomDeal(seed, colors, 2, 4);
            // A board without a solution has a list of size 0, so it cannot match the lengths
            // asked for here.
            if (SolveSearch(solvetest::LoadTubes(level), first).Run().bestSolve.size() == moves) {
                return level;
            }
        }
    }
    ADD_FAILURE() << "no board with a first solution of " << moves << " moves";
    // ADD_FAILURE does not end the test, so the caller still receives a level, an empty one.
    return {};
}

class AutoSolvePlayback : public ::testing::Test {
protected:
    void SetUp() override {
        controller.game = &game;
        // The timing test repeats these numbers: lifting takes 0.2, travelling 0.3, each poured
        // layer 0.25 and returning 0.2 seconds.
        controller.timing.timeTubeMoveUp = 0.2f;
        controller.timing.timeTubeMoveToDesPos = 0.3f;
        controller.timing.timeLiquidOut = 0.25f;
        controller.timing.timeTubeReturn = 0.2f;
        solver = engine.scene().CreateObject("AutoSolve")->AddComponent<AutoSolve>();
        solver->Bind(game.currentLevel, game.currentStateLevel, &controller);
    }

    // Runs the hint's search on `board` and waits for it as the hint routine does.
    void Solve(const LevelData& board) {
        controller.board = board;
        solver->SolveCurrentLevel();
        // Gives up after 60000 waits of a millisecond, about a minute or somewhat more, so a stuck
        // search fails the test instead of hanging it.
        for (int i = 0; i < 60000 && solver->IsRunnig(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(solver->IsRunnig());
        ASSERT_TRUE(solver->IsHaveResult());
    }

    // The tests count 60 frames to a second, so Frames(60 * 30) stands for 30 seconds of game
    // time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame();
        }
    }

    // The taps a playback of these moves makes: source then target, move by move.
    static std::vector<int> TapsOf(const std::vector<Move>& moves, std::size_t count) {
        std::vector<int> ids;
        // Stops at whichever ends first: with a count of 5, three moves give 6 taps and nine moves
        // give 10.
        for (std::size_t i = 0; i < count && i < moves.size(); ++i) {
            ids.push_back(moves[i].x);
            ids.push_back(moves[i].y);
        }
        return ids;
    }

    std::vector<int> TappedIds() const {
        std::vector<int> ids;
        for (const auto& tap : controller.taps) {
            ids.push_back(tap.id);
        }
        return ids;
    }

    engine::Engine engine;
    Orlix::Game game;
    FakeController controller;
    // Points to the component created in the engine's scene; the fixture does not delete it.
    AutoSolve* solver = nullptr;
};

}  // namespace

TEST_F(AutoSolvePlayback, HintSearchUsesTheSnapshotAndTheHintBudget) {
    Solve(BoardWithFirstSolutionOf(3));
    EXPECT_EQ(controller.snapshots, 1);
    // The test never sets these two fields, so the values come from the solver's own setup for a
    // hint.
    EXPECT_TRUE(solver->isStopOnFirstResult);
    EXPECT_FLOAT_EQ(solver->solveMaxTimeSeconds, 3.0f);
    SearchSettings first;
    first.isStopOnFirstResult = true;
    // A direct search of the same board must find the same pours in the same order, which shows
    // that the hint searched the snapshot.
    EXPECT_EQ(solver->BestSolve(),
              SolveSearch(solvetest::LoadTubes(controller.board), first).Run().bestSolve);
}

TEST_F(AutoSolvePlayback, FiveStepLimitPlaysShortSolutionsWholeAndLongOnesInPart) {
    for (const std::size_t length : {3u, 9u}) {
        SCOPED_TRACE(length);
        // Both lengths share one fixture, so taps from the first round would otherwise be counted
        // in the second.
        controller.taps.clear();
        Solve(BoardWithFirstSolutionOf(length));
        const std::vector<Move> moves = solver->BestSolve();
        ASSERT_EQ(moves.size(), length);
        int calls = 0;
        solver->RunResult(5, [&] { ++calls; });
        // Even a four-layer pour needs 0.3 s for the lift and 1.6 s for the rest, so five moves
        // end within 9.5 of these 30 seconds.
        Frames(60 * 30);
        // The callback fires once in both rounds, also when the limit cuts the solution short.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(TappedIds(), TapsOf(moves, 5));
    }
}

TEST_F(AutoSolvePlayback, TapsWaitForTheLiftAndThePour) {
    Solve(BoardWithFirstSolutionOf(3));
    const std::vector<Move> moves = solver->BestSolve();
    solver->RunResult();
    Frames(60 * 20);
    ASSERT_EQ(controller.taps.size(), 6u);
    // A wait ends on the first frame at or after its due time, so a tap may be up to one frame
    // late but not early. The small extra absorbs rounding.
    const double frame = 1.0 / 60.0 + 1e-6;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const double lift = controller.taps[2 * i + 1].time - controller.taps[2 * i].time;
        EXPECT_GE(lift, 0.2 + 0.1 - 1e-6);
        EXPECT_LE(lift, 0.2 + 0.1 + frame);
        // The last pour has no following tap to measure against.
        if (i + 1 < moves.size()) {
            const double pour = controller.taps[2 * i + 2].time - controller.taps[2 * i + 1].time;
            // The wait grows with the number of layers: a pour of two takes 0.3 + 0.5 + 0.2 + 0.1
            // = 1.1 seconds.
            const double expected = 0.3 + 0.25 * moves[i].countBallMove + 0.2 + 0.1;
            EXPECT_GE(pour, expected - 1e-6);
            EXPECT_LE(pour, expected + frame);
        }
    }
}

TEST_F(AutoSolvePlayback, NothingPlaysWithoutASolutionAndStopEndsPlayback) {
    int calls = 0;
    solver->RunResult(5, [&] { ++calls; });
    Frames(120);
    // Without a solution the playback does not start, so its callback is not called either.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(controller.taps.empty());

    Solve(BoardWithFirstSolutionOf(9));
    solver->RunResult(5, [&] { ++calls; });
    Frames(2);  // the playback waits a frame, then lifts the first source
    ASSERT_EQ(controller.taps.size(), 1u);
    // Stops between the tap on the source and the tap on the target. The second tap must not
    // follow, and an ended playback must not report completion.
    solver->StopRunResult();
    Frames(60 * 30);
    EXPECT_EQ(controller.taps.size(), 1u);
    EXPECT_EQ(calls, 0);
}

TEST_F(AutoSolvePlayback, AutoRunPlaysTheWholeSolutionFromTheMainThreadQueue) {
    // Both flags are set before the search starts, since the worker acts on them.
    solver->isAutoRunResult = true;
    solver->isStopOnFirstResult = true;
    const LevelData board = BoardWithFirstSolutionOf(3);
    ASSERT_TRUE(solver->SolveLevel(board));
    for (int i = 0; i < 60000 && solver->IsRunnig(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The worker posts the playback; it starts when the main thread drains its queue.
    for (int i = 0; i < 1000 && platform::MainThread().Pending() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Having posted the playback is not enough: no tap may happen until the main thread drains the
    // queue, which keeps the worker away from the controller.
    EXPECT_TRUE(controller.taps.empty());
    platform::MainThread().Drain();
    Frames(60 * 20);
    // Three is the full length of this solution, so all six taps are expected although no step
    // limit was passed.
    EXPECT_EQ(TappedIds(), TapsOf(solver->BestSolve(), 3));
}
