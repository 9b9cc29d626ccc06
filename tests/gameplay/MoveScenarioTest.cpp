// Moves played by tapping tube objects in the real scene: single pour, multi pour, ball, wrong moves
// and the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/Pool.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/TubeImage.h"
#include "shop/GameResources.h"
#include "gameplay/tube/TubeAnimator.h"
#include "tests/support/GameTestApp.h"
#include "tests/support/LogCapture.h"

using namespace Orlix;

namespace {

using testing_support::GameTestApp;
using testing_support::LogCapture;

// Plays boards by tapping tubes by index and checks layers, selection, counters and log lines. The
// single pour and ball tests choose their style through option helpers, while the multi-pour tests
// run on the default flags. A move is two taps, the first lifting the source and the second naming
// the target. Settle between taps lets the animations finish; the multi-pour tests wait only for
// one tube's lift, because they need to tap while a pour is still running.
constexpr int kRed = 0;
constexpr int kOrange = 1;
constexpr int kYellow = 2;

// Layers are listed from the top down, and tubes beyond the given lists start empty, so Board(3,
// one list) has two empty tubes to pour into.
LevelData Board(int numberTube, std::vector<std::vector<int>> topFirst) {
    LevelData level;
    level.numberTube = numberTube;
    for (auto& liquids : topFirst) {
        level.tubes.push_back(TubeData{std::move(liquids)});
    }
    return level;
}

// Counts lines whose whole text matches, not lines that merely contain it. The tests that use it
// switch developerLog on and create the capture before the taps they watch.
int CountLines(const LogCapture& log, const std::string& text) {
    const auto lines = log.Lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; }));
}

// How far tube `index` stands above its place in the board layout.
float RestOffset(GameTestApp& app, int index) {
    // The place in the layout depends on how many tubes are active, so the count is read anew on
    // each call. A missing place fails the test but falls back to zero, since a function that
    // returns a value cannot use ASSERT.
    Orlix::Tube& tube = app.TubeAt(index);
    const int count = static_cast<int>(app.Controller().ListTubeActive().size());
    const auto rest = app.Controller().GetTubePosition(count, index);
    EXPECT_TRUE(rest.has_value());
    return tube.GetAnchorPos(Orlix::Tube::DEFAULT_PIVOT).y - rest.value_or(engine::Vector2{}).y;
}

// The tube's glass shows its normal look (not dimmed).
bool HasNormalLook(GameTestApp& app, int index) {
    const Orlix::TubeImage* image = app.TubeAt(index).View().tubeImage;
    EXPECT_TRUE(image != nullptr && image->tube != nullptr) << "tube " << index << " has no glass";
    // The null checks are repeated because the EXPECT above only records a failure and does not
    // stop the function.
    return image != nullptr && image->tube != nullptr && image->tube->color().a == 1.0f;
}

// Frames until tube `index` is neither lifting nor being put back.
bool UntilTubeStill(GameTestApp& app, int index) {
    // Waits for this one tube only and lets pours elsewhere run on, which Settle would not; the
    // overlapping pours below depend on that.
    return app.WaitUntil([&] { return !app.TubeAt(index).IsLockTubeWhenReturn(); });
}

// The invalid-move message is switched on for the wrong-move tests, and the developer log for the
// line they count.
GameTestApp::Options SinglePour() {
    GameTestApp::Options options;
    options.overrides = {{"isMultiTube", "false"}, {"isHaveInvalidMove", "true"}};
    options.developerLog = true;
    return options;
}

// Tube 0 has two reds on top, but tube 1 already holds three of its four layers, so only one red
// fits and the other stays behind.
TEST(SinglePourScenario, PoursOnlyWhatFitsAndPutsBackOnSecondTap) {
    GameTestApp app(SinglePour());
    app.Deal(
        Board(4, {{kRed, kRed, kOrange}, {kRed, kYellow, kYellow}, {kOrange, kOrange, kYellow, kYellow}}));

    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(app.Controller().TubeOut(), &app.TubeAt(0));
    EXPECT_FLOAT_EQ(RestOffset(app, 0), Orlix::TubeAnimator::kLiftHeight);
    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(app.Controller().TubeOut(), nullptr);
    EXPECT_FLOAT_EQ(RestOffset(app, 0), 0.0f);

    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    app.TapTube(1);
    // In this style the board is locked as soon as the pour starts, so the check has to come
    // before Settle.
    EXPECT_TRUE(app.Controller().IsLockClick());
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(app.Layers(0), (std::vector<int>{kRed, kOrange}));
    EXPECT_EQ(app.Layers(1), (std::vector<int>{kRed, kRed, kYellow, kYellow}));
    // Lifting and putting back earlier in the test counts neither as a move nor as a step; only
    // the pour does.
    EXPECT_EQ(app.Game().countMove, 1);
    EXPECT_EQ(app.Controller().StepCount(), 1);
}

// Tube 2 is full and also has another colour on top, so the message shows that a full tube is
// reported ahead of a wrong colour.
TEST(SinglePourScenario, FullTargetIsAWrongMoveThatChangesNothing) {
    GameTestApp app(SinglePour());
    app.Deal(Board(4, {{kRed, kOrange}, {kYellow}, {kOrange, kOrange, kYellow, kYellow}}));
    LogCapture log;
    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    app.TapTube(2);
    ASSERT_TRUE(app.Settle());

    EXPECT_EQ(app.Controller().TubeOut(), nullptr);
    EXPECT_FLOAT_EQ(RestOffset(app, 0), 0.0f);
    EXPECT_EQ(app.Layers(0), (std::vector<int>{kRed, kOrange}));
    EXPECT_EQ(app.Layers(2), (std::vector<int>{kOrange, kOrange, kYellow, kYellow}));
    EXPECT_EQ(app.Controller().NumWrongMove(), 1);
    EXPECT_EQ(CountLines(log, "show invalid"), 1);
    GroupInvalidMove* panel = app.UI().InvalidMove();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->content.Get()->text(), "Tube Is Full");
    EXPECT_EQ(app.Controller().StepCount(), 0);
}

TEST(SinglePourScenario, TwoWrongMovesThenOnlyAcceptingTubesKeepTheirLook) {
    GameTestApp app(SinglePour());
    // Tube 0 (red top) is refused by tubes 1 and 2; tube 3 (red top) and tube 4 (empty) accept it.
    app.Deal(Board(5, {{kRed, kOrange}, {kYellow, kOrange}, {kOrange, kYellow}, {kRed, kYellow}}));
    // Each round lifts tube 0 again, because a refused pour has put it back. The targets have room
    // but the wrong colour on top, hence the message checked below.
    for (int wrong = 0; wrong < 2; ++wrong) {
        app.TapTube(0);
        ASSERT_TRUE(app.Settle());
        app.TapTube(wrong == 0 ? 1 : 2);
        ASSERT_TRUE(app.Settle());
    }
    ASSERT_EQ(app.Controller().NumWrongMove(), 2);
    // The dimming is looked at only after this third lift, since it marks which tubes would take
    // the red now held.
    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    auto look = [&](int i) { return HasNormalLook(app, i); };
    EXPECT_TRUE(look(0));
    EXPECT_FALSE(look(1));
    EXPECT_FALSE(look(2));
    EXPECT_TRUE(look(3));
    EXPECT_TRUE(look(4));
    EXPECT_EQ(app.UI().InvalidMove()->content.Get()->text(), "Wrong Color");

    // A valid pour clears the count and every tube looks normal again.
    app.TapTube(3);
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(app.Controller().NumWrongMove(), 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(look(i)) << i;
    }
}

// Two pours arriving in one target at once: A -> C, then B -> C while the first still runs.
// With the enhanced dynamic pour speed a tap on an empty tube during a pour still speeds the pour
// up, but an empty tube has nothing to pour and never becomes the selection.
TEST(SinglePourScenario, EmptyTubeTappedDuringAPourIsNotSelected) {
    GameTestApp::Options options = SinglePour();
    options.overrides.push_back({"isHaveDynamicPourSpeed", "true"});
    options.overrides.push_back({"isDynamicPouringEnhanced", "true"});
    GameTestApp app(options);
    app.Deal(Board(4, {{kRed}, {kRed, kOrange}}));
    LogCapture log;
    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    app.TapTube(1);
    // The next tap has to land while the pour is under way; the raised tween speed right after it
    // shows that it did.
    app.RunSeconds(0.1f);
    app.TapTube(2);
    EXPECT_GT(engine::Tweens::GlobalSpeed(), 1.0f);
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(app.Controller().TubeOut(), nullptr);
    // A tap on the second empty tube would pour or be refused if anything were still held. The
    // step count staying at 1 and the empty layers show that nothing was.
    app.TapTube(3);
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(app.Controller().StepCount(), 1);
    EXPECT_EQ(app.Layers(1), (std::vector<int>{kRed, kRed, kOrange}));
    EXPECT_TRUE(app.Layers(2).empty());
    EXPECT_TRUE(app.Layers(3).empty());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// The reds add up to 1 + 1 + 2 = 4, a full tube, and the orange tube is complete from the start,
// so the board is won exactly when the second pour lands.
TEST(MultiPourScenario, WinIsRaisedOnceAfterTheLastPour) {
    GameTestApp::Options options;
    options.developerLog = true;
    GameTestApp app(options);
    app.Deal(Board(4, {{kRed}, {kRed}, {kRed, kRed}, {kOrange, kOrange, kOrange, kOrange}}));
    LogCapture log;

    app.TapTube(0);
    ASSERT_TRUE(UntilTubeStill(app, 0));
    app.TapTube(2);
    app.RunSeconds(0.3f);
    app.TapTube(1);
    ASSERT_TRUE(UntilTubeStill(app, 1));
    // Guards the overlap the test is about: if the first pour had already ended, the checks below
    // would no longer cover two pours at once.
    ASSERT_TRUE(app.TubeAt(2).IsPouring() || app.TubeAt(0).IsPouring()) << "the first pour still runs";
    app.TapTube(2);
    EXPECT_EQ(app.Controller().PoursArriving(&app.TubeAt(2)), 2);
    EXPECT_TRUE(app.Controller().IsLockButton());

    // The first pour ends while the second still runs: no win while any pour is on its way.
    bool sawFirstEnd = false;
    // The frame limit of 60 * 30 = 1800 keeps a pour that never ends from hanging the test; the
    // ASSERT after the loop tells that case from a normal finish.
    for (int frame = 0; frame < 60 * 30 && !app.Controller().IsPouringAllDone(); ++frame) {
        app.Frames(1);
        // The state is read again after the frame because the last pour may end within it, and
        // from then on a win is allowed. A move count of 1 here means that one pour has landed
        // while the other still runs.
        if (!app.Controller().IsPouringAllDone()) {
            sawFirstEnd = sawFirstEnd || app.Game().countMove == 1;
            EXPECT_EQ(CountLines(log, "Win"), 0);
        }
    }
    ASSERT_TRUE(app.Controller().IsPouringAllDone());
    EXPECT_TRUE(sawFirstEnd);
    app.Frames(2);
    EXPECT_EQ(CountLines(log, "Win"), 1);
    EXPECT_EQ(app.Layers(2), (std::vector<int>{kRed, kRed, kRed, kRed}));
    EXPECT_EQ(app.Game().countMove, 2);
    EXPECT_TRUE(app.UI().OldGameOverScreen()->IsShowing());
    EXPECT_EQ(app.Controller().PoursArriving(&app.TubeAt(2)), 0);
}

TEST(MultiPourScenario, TapOnReceivingTubeSpeedsUpAndSelectsItAfterThePour) {
    GameTestApp app;
    app.Deal(Board(4, {{kRed, kOrange}, {kRed}, {kOrange, kYellow}}));
    app.TapTube(0);
    ASSERT_TRUE(UntilTubeStill(app, 0));
    app.TapTube(1);
    app.RunSeconds(0.1f);
    ASSERT_EQ(app.Controller().PoursArriving(&app.TubeAt(1)), 1);
    // The receiving tube cannot be lifted yet, so the tap is kept in the queue and speeds up the
    // tweens. Once the pour lands, the speed returns to 1 and the queued tube becomes the
    // selection.
    app.TapTube(1);
    EXPECT_EQ(app.Controller().TubeQueue(), &app.TubeAt(1));
    EXPECT_FLOAT_EQ(engine::Tweens::GlobalSpeed(), 6.0f);
    ASSERT_TRUE(app.Settle());
    EXPECT_FLOAT_EQ(engine::Tweens::GlobalSpeed(), 1.0f);
    EXPECT_EQ(app.Controller().TubeOut(), &app.TubeAt(1));
    EXPECT_EQ(app.Layers(1), (std::vector<int>{kRed, kRed}));
}

TEST(MultiPourScenario, PouringSourceIgnoresTaps) {
    GameTestApp app;
    app.Deal(Board(3, {{kRed, kOrange}, {kRed}}));
    app.TapTube(0);
    ASSERT_TRUE(UntilTubeStill(app, 0));
    app.TapTube(1);
    // The source pours from the moment the target is tapped, with no frame in between. Unlike a
    // receiving tube, it is neither selected nor queued by a further tap.
    ASSERT_TRUE(app.TubeAt(0).IsPouring());
    app.TapTube(0);
    EXPECT_EQ(app.Controller().TubeOut(), nullptr);
    EXPECT_EQ(app.Controller().TubeQueue(), nullptr);
}

// The invalid-move message is left on, so its absence after a refused ball comes from the ball
// style and not from the flag.
GameTestApp::Options BallStyle() {
    GameTestApp::Options options;
    options.overrides = {{"isWaterBall", "true"}, {"isHaveInvalidMove", "true"}};
    options.developerLog = true;
    return options;
}

// Where the single pour puts the source back and counts a wrong move, here the selection passes to
// the refused tube and the wrong-move count stays at 0.
TEST(BallScenario, RefusedTargetTakesOverTheSelectionWithoutMessage) {
    GameTestApp app(BallStyle());
    app.Deal(Board(3, {{kRed, kOrange}, {kYellow, kOrange}}));
    LogCapture log;
    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(app.Controller().TubeOut(), &app.TubeAt(0));
    app.TapTube(1);
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(app.Controller().TubeOut(), &app.TubeAt(1));
    EXPECT_EQ(app.Layers(0), (std::vector<int>{kRed, kOrange}));
    EXPECT_EQ(app.Layers(1), (std::vector<int>{kYellow, kOrange}));
    EXPECT_EQ(app.Controller().NumWrongMove(), 0);
    EXPECT_EQ(CountLines(log, "show invalid"), 0);
}

// Two reds lie on top and the target is empty, yet only one moves: the ball style takes a single
// layer where a pour would take the run.
TEST(BallScenario, BallMovesOneLayerAndSameTubeDropsItBack) {
    GameTestApp app(BallStyle());
    app.Deal(Board(3, {{kRed, kRed, kOrange}}));
    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(app.Layers(0), (std::vector<int>{kRed, kRed, kOrange}));
    EXPECT_EQ(app.Controller().TubeOut(), nullptr);

    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    app.TapTube(2);
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(app.Layers(0), (std::vector<int>{kRed, kOrange}));
    EXPECT_EQ(app.Layers(2), (std::vector<int>{kRed}));
    EXPECT_EQ(app.Game().countMove, 1);
    EXPECT_EQ(app.Controller().StepCount(), 1);
}

// The lifted ball is drawn with the ball set the player bought and chose in the shop.
TEST(BallScenario, LiftedBallShowsTheChosenBallSet) {
    GameTestApp app(BallStyle());
    const auto& sets = Orlix::Pool::Get<Orlix::GameResources>()->listBallSprite;
    // The test selects set 3, so at least four sets must exist before that index is read.
    ASSERT_GE(sets.size(), 4u);
    app.Player().currentBallType = 3;
    app.Deal(Board(3, {{kRed, kOrange}}));
    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    engine::GameObject* parent = Orlix::Pool::Get<Orlix::GamePlayGroup>()->waterBallParent.Get();
    const engine::Image* lifted = nullptr;
    // The lifted ball is found as the active child that carries an image; with several such
    // children the last one would be taken.
    for (const auto& child : parent->children()) {
        if (child->activeSelf() && child->GetComponent<engine::Image>() != nullptr) {
            lifted = child->GetComponent<engine::Image>();
        }
    }
    ASSERT_NE(lifted, nullptr);
    const auto& set = sets[3].sprites;
    // The colour picks the sprite, wrapped by the size of the set: red is 0, so the first sprite
    // of set 3 is expected.
    EXPECT_EQ(lifted->sprite(), set[static_cast<std::size_t>(kRed) % set.size()]);
}

// Once a ball has landed, both tubes accept by their new top colours: the emptied source takes any
// colour, the target only its new top colour.
TEST(BallScenario, LandedBallResetsWhatBothTubesAccept) {
    GameTestApp app(BallStyle());
    app.Deal(Board(4, {{kRed}, {kOrange, kOrange}, {}, {kYellow}}));
    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    app.TapTube(2);
    ASSERT_TRUE(app.Settle());
    ASSERT_EQ(app.Layers(0), (std::vector<int>{}));
    ASSERT_EQ(app.Layers(2), (std::vector<int>{kRed}));

    // Tube 0 last held red. Orange can land there only if its accepted colour was cleared when the
    // red ball left.
    app.TapTube(1);
    ASSERT_TRUE(app.Settle());
    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(app.Layers(0), (std::vector<int>{kOrange}));
    EXPECT_EQ(app.Layers(1), (std::vector<int>{kOrange}));

    app.TapTube(3);
    ASSERT_TRUE(app.Settle());
    app.TapTube(2);
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(app.Layers(2), (std::vector<int>{kRed})) << "yellow is refused by a red top";
    EXPECT_EQ(app.Controller().TubeOut(), &app.TubeAt(2));
    // Two balls landed, red and orange; the refused yellow only moved the selection and adds
    // nothing to the count.
    EXPECT_EQ(app.Game().countMove, 2);
}

}  // namespace
