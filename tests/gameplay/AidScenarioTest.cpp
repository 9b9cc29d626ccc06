// Undo, restart, the extra tube and the minor tube, pressed through the play screen's buttons.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "config/GameConfig.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ShortcutMap.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "tests/support/GameTestApp.h"
#include "player/HintSkillData.h"
#include "platform/MainThreadQueue.h"
#include "sdk/AdNetwork.h"
#include "ui/GamePopups.h"
#include "ui/PopupQuitBonusLevel.h"

using namespace Orlix;

namespace {

using testing_support::GameTestApp;

constexpr int kRed = 0;
constexpr int kOrange = 1;
constexpr int kYellow = 2;
const std::string kScreen = "GamePlayCanvas/GamePlayUIGroup/";

// Builds a level from one list per tube, the top layer first. numberTube may be larger than the
// number of lists; the scenarios use the tubes without a list as empty ones to pour into. The
// lists are taken by value and moved on into the level.
LevelData Board(int numberTube, std::vector<std::vector<int>> topFirst) {
    LevelData level;
    level.numberTube = numberTube;
    for (auto& liquids : topFirst) {
        level.tubes.push_back(TubeData{std::move(liquids)});
    }
    return level;
}

// The first tap lifts the source tube, the second names the target; the board settles after each,
// so one pour is over before the next begins. A failed ASSERT leaves just this helper, not the
// calling test, and needs it to return void.
void Pour(GameTestApp& app, int from, int to) {
    app.TapTube(from);
    ASSERT_TRUE(app.Settle());
    app.TapTube(to);
    ASSERT_TRUE(app.Settle());
}

std::string UndoCountText(GameTestApp& app) {
    return app.UI().gamePlayUIGroup.Get()->buttonUndoTextCount.Get()->text();
}

bool UndoAdvertMarkShown(GameTestApp& app) {
    return app.UI().gamePlayUIGroup.Get()->showAdUndo.Get()->activeSelf();
}

TEST(UndoScenario, FiveUndosThenAnAdvertRefillsWithoutTakingBack) {
    GameTestApp app;
    // A red goes back and forth between tubes 0 and 2: every pour is a move to take back.
    app.Deal(Board(3, {{kRed}, {kYellow}}));
    app.Tap(kScreen + "UndoBtn");
    EXPECT_EQ(app.Controller().NumUndo(), 5) << "no move yet: the button does nothing";

    // Even rounds pour 0 to 2 and odd rounds 2 to 0, so after six pours the red is back in tube 0
    // with six steps recorded.
    for (int i = 0; i < 6; ++i) {
        Pour(app, i % 2 == 0 ? 0 : 2, i % 2 == 0 ? 2 : 0);
    }
    for (int i = 0; i < 5; ++i) {
        app.Tap(kScreen + "UndoBtn");
    }
    EXPECT_EQ(app.Controller().NumUndo(), 0);
    EXPECT_EQ(UndoCountText(app), "0");
    EXPECT_TRUE(UndoAdvertMarkShown(app));
    const std::vector<int> before0 = app.Layers(0);
    const std::vector<int> before2 = app.Layers(2);
    // Six pours less five undos leave the very first one, so the red stands in tube 2 and there is
    // still a move that the next press could wrongly take back.
    ASSERT_EQ(app.Controller().StepCount(), 1);

    // The sixth press offers the advert (granted at once in this build): 5 undos, nothing taken back.
    app.Tap(kScreen + "UndoBtn");
    EXPECT_EQ(app.Controller().NumUndo(), 5);
    EXPECT_EQ(app.Controller().StepCount(), 1);
    EXPECT_EQ(app.Layers(0), before0);
    EXPECT_EQ(app.Layers(2), before2);
    EXPECT_EQ(UndoCountText(app), "5");
    EXPECT_FALSE(UndoAdvertMarkShown(app));
}

TEST(UndoScenario, WithoutMovesAndNoUndosLeftTheAdvertIsStillOffered) {
    GameTestApp app;
    app.Deal(Board(3, {{kRed, kOrange}, {kYellow}}));
    Pour(app, 0, 2);
    app.Tap(kScreen + "UndoBtn");
    // Together with the pour and undo above, this makes five of each: the five undos are spent and
    // no step remains. Each undo returns the red to tube 0, which makes the next pour possible.
    for (int i = 0; i < 4; ++i) {
        Pour(app, 0, 2);
        app.Tap(kScreen + "UndoBtn");
    }
    ASSERT_EQ(app.Controller().NumUndo(), 0);
    ASSERT_EQ(app.Controller().StepCount(), 0);
    // With undos in hand a press without a move changes nothing, as the scenario above shows; with
    // none left the same press brings the count from 0 to 5.
    app.Tap(kScreen + "UndoBtn");
    EXPECT_EQ(app.Controller().NumUndo(), 5);
}

TEST(UndoScenario, UndoAfterMultiPourRestoresOnlyTheLastMovesTubes) {
    GameTestApp app;
    // Two reds arrive in tube 2 at once; undo takes back only the second source's pour.
    app.Deal(Board(4, {{kRed, kOrange}, {kRed, kYellow}, {kRed}}));
    app.TapTube(0);
    // Waits just for the lifted tube's lock to go, not for the whole board to settle, so the
    // second pour can be started while the first is still under way.
    ASSERT_TRUE(app.WaitUntil([&] { return !app.TubeAt(0).IsLockTubeWhenReturn(); }));
    app.TapTube(2);
    app.RunSeconds(0.3f);
    app.TapTube(1);
    ASSERT_TRUE(app.WaitUntil([&] { return !app.TubeAt(1).IsLockTubeWhenReturn(); }));
    // Guards the set-up: had the first pour already arrived, the rest would test two separate
    // pours instead of overlapping ones.
    ASSERT_EQ(app.Controller().PoursArriving(&app.TubeAt(2)), 1) << "the first pour still arrives";
    app.TapTube(2);
    ASSERT_TRUE(app.Settle());
    ASSERT_EQ(app.Layers(2), (std::vector<int>{kRed, kRed, kRed}));

    // The pour from tube 1 was started last and is undone first: tube 2 drops from three reds to
    // two, while tube 0 still lacks its red until the second undo.
    app.Tap(kScreen + "UndoBtn");
    EXPECT_EQ(app.Layers(1), (std::vector<int>{kRed, kYellow}));
    EXPECT_EQ(app.Layers(2), (std::vector<int>{kRed, kRed}));
    EXPECT_EQ(app.Layers(0), (std::vector<int>{kOrange}));
    app.Tap(kScreen + "UndoBtn");
    EXPECT_EQ(app.Layers(0), (std::vector<int>{kRed, kOrange}));
    EXPECT_EQ(app.Layers(2), (std::vector<int>{kRed}));
}

TEST(UndoScenario, UndoPutsALiftedTubeBack) {
    GameTestApp app;
    app.Deal(Board(3, {{kRed, kOrange}, {kYellow}}));
    Pour(app, 0, 2);
    app.TapTube(1);
    ASSERT_TRUE(app.Settle());
    // The lifted tube is unrelated to the move being undone, which ran from tube 0 to tube 2, so
    // putting it back is a separate effect of the press.
    ASSERT_EQ(app.Controller().TubeOut(), &app.TubeAt(1));
    app.Tap(kScreen + "UndoBtn");
    EXPECT_EQ(app.Controller().TubeOut(), nullptr);
    // The resting place of tube 1 on a board of three tubes. The height is compared exactly and
    // without settling first, so the tube has to be down as soon as the press is handled.
    const auto rest = app.Controller().GetTubePosition(3, 1);
    ASSERT_TRUE(rest.has_value());
    EXPECT_EQ(app.TubeAt(1).GetAnchorPos(Orlix::Tube::DEFAULT_PIVOT).y, rest->y);
}

TEST(KeyboardScenario, UndoAndRestartActionsPressTheButtons) {
    GameTestApp app;
    app.Deal(Board(3, {{kRed, kOrange}, {kYellow}}));
    Pour(app, 0, 2);
    // The board is read straight after the action, with no frame run in between. Undo by key costs
    // one of the five undos, as the button does.
    EXPECT_TRUE(engine::Input::RaiseAction(engine::actions::kUndo));
    EXPECT_EQ(app.Layers(0), (std::vector<int>{kRed, kOrange}));
    EXPECT_EQ(app.Controller().NumUndo(), 4);
    Pour(app, 0, 2);
    EXPECT_TRUE(engine::Input::RaiseAction(engine::actions::kRestart));
    EXPECT_EQ(app.Layers(0), (std::vector<int>{kRed, kOrange}));
    // A restart refills the count, here from 4 back to 5, besides clearing the steps.
    EXPECT_EQ(app.Controller().NumUndo(), 5);
    EXPECT_EQ(app.Controller().StepCount(), 0);
}

// An open popup or the level-end screen takes the keys and taps: nothing acts behind it.
// A popup narrower than the board takes the taps beside its panel too.
TEST(KeyboardScenario, ATapBesideAPopupsPanelDoesNotReachTheBoard) {
    GameTestApp app;
    app.Deal(Board(5, {{kRed, kOrange, kRed, kOrange}, {kOrange, kRed, kOrange, kRed}, {kRed}}));
    Orlix::BasePopup* popup = app.UI().GetPopupNamed("PopupLevelPreview");
    ASSERT_NE(popup, nullptr);
    popup->Show();
    app.Frames(1);
    for (const int tube : {0, 1}) {
        app.TapTube(tube);
        EXPECT_EQ(app.Controller().TubeOut(), nullptr) << "tube " << tube;
    }
    popup->Hide();
    app.Frames(1);
    app.TapTube(0);
    EXPECT_EQ(app.Controller().TubeOut(), &app.TubeAt(0)) << "uncovered, the board takes taps again";
}

// A full-screen advert is drawn over the whole game: undo, restart and hint wait until it is closed.
TEST(KeyboardScenario, UndoRestartAndHintKeysDoNothingBehindAFullScreenAdvert) {
    GameTestApp app;
    app.Deal(Board(4, {{kRed, kOrange, kRed, kOrange}, {kOrange, kRed, kOrange, kRed}}));
    Pour(app, 0, 2);
    sdk::AdNetworkSettings network;
    network.interstitial.fillRate = 1.0f;
    // Both times are set to five seconds, so the advert is still up while the three keys are tried
    // with one frame each.
    network.interstitial.countdownSeconds = network.interstitial.closeAfterSeconds = 5.0f;
    sdk::AdNetwork::Configure(network);
    sdk::AdNetwork::SetSdkKey("app-key");
    sdk::AdNetwork::Initialize({});
    sdk::AdNetwork::LoadInterstitial("inter_unit");
    // Each check drains the main-thread queue first, so that whatever is queued there has run
    // before readiness is asked.
    ASSERT_TRUE(app.WaitUntil([] {
        platform::MainThread().Drain();
        return sdk::AdNetwork::IsInterstitialReady("inter_unit");
    }));
    sdk::AdNetwork::ShowInterstitial("inter_unit");
    ASSERT_TRUE(sdk::AdNetwork::CurrentDisplay().has_value());
    for (const char* key : {engine::actions::kUndo, engine::actions::kRestart, engine::actions::kHint}) {
        engine::Input::RaiseAction(key);
        app.Frames(1);
        // One step was made before the advert. An undo or a restart would each bring the count to
        // 0, and a hint would show in the next check.
        EXPECT_EQ(app.Controller().StepCount(), 1) << key;
        EXPECT_FALSE(app.Controller().IsHintRunning()) << key;
    }
    // Takes the advert away. The ad network is reached through static calls and not through the
    // app object, so its state has to be cleared explicitly.
    sdk::AdNetwork::Reset();
    platform::MainThread().Drain();
    engine::Input::RaiseAction(engine::actions::kUndo);
    EXPECT_EQ(app.Controller().StepCount(), 0) << "the advert gone, the key acts again";
}

TEST(KeyboardScenario, UndoRestartAndHintKeysDoNothingBehindAPopupOrTheLevelEnd) {
    // A new game is built for each cover, so each round starts with one recorded step and nothing
    // else open.
    for (const char* cover : {"PopupSetting", "PopupShopTab", "level end"}) {
        SCOPED_TRACE(cover);
        GameTestApp app;
        app.Deal(Board(4, {{kRed, kOrange, kRed, kOrange}, {kOrange, kRed, kOrange, kRed}}));
        Pour(app, 0, 2);
        // Holds the way to remove the chosen cover, so that the checks below are the same for
        // popups and for the level end.
        std::function<void()> uncover;
        if (std::string(cover) == "level end") {
            app.Controller().ShowGameOver(true);
            uncover = [&] { app.UI().HideLevelEnd(); };
        } else {
            Orlix::BasePopup* popup = app.UI().GetPopupNamed(cover);
            ASSERT_NE(popup, nullptr);
            popup->Show();
            // The pointer is copied into the closure because the local variable ends with this
            // block, before uncover is called.
            uncover = [popup] { popup->Hide(); };
        }
        app.Frames(1);
        for (const char* key : {engine::actions::kUndo, engine::actions::kRestart, engine::actions::kHint}) {
            engine::Input::RaiseAction(key);
            app.Frames(1);
            EXPECT_EQ(app.Controller().StepCount(), 1) << key;
            EXPECT_FALSE(app.Controller().IsHintRunning()) << key;
        }
        // Tube 2 still holds the red poured before the cover came up, so none of the three keys
        // changed the board.
        EXPECT_EQ(app.Layers(2), (std::vector<int>{kRed}));
        app.TapTube(1);
        EXPECT_EQ(app.Controller().TubeOut(), nullptr) << "the tap does not reach the board";

        uncover();
        // The tap may have opened something of the popup's own (the rating, say): close all.
        for (Orlix::BasePopup* popup : app.UI().ListPopup()) {
            // Hide is called just on popups that are showing; the one closed by uncover is skipped
            // here.
            if (popup->gameObject()->activeSelf()) {
                popup->Hide();
            }
        }
        app.Frames(1);
        engine::Input::RaiseAction(engine::actions::kUndo);
        EXPECT_EQ(app.Controller().StepCount(), 0) << "uncovered, the key acts again";
    }
}

// The board positions of the active tubes, in board order.
std::vector<engine::Vector2> Positions(GameTestApp& app) {
    std::vector<engine::Vector2> positions;
    for (Orlix::Tube* tube : app.Controller().ListTubeActive()) {
        positions.push_back(tube->GetAnchorPos(Orlix::Tube::DEFAULT_PIVOT));
    }
    return positions;
}

// With the minor tube switched on, the add-tube button enlarges that small tube by a layer per
// press. These scenarios need the other behaviour, where one press adds a whole tube.
GameTestApp::Options WithoutMinorTube() {
    GameTestApp::Options options;
    options.overrides = {{"isHaveMinorTube", "false"}};
    return options;
}

TEST(ExtraTubeScenario, AddingToSevenTubesRelaysFourAndFour) {
    GameTestApp app(WithoutMinorTube());
    app.Deal(Board(7, {{kRed}, {kOrange}, {kYellow}}));
    ASSERT_EQ(Positions(app).size(), 7u);
    app.Tap(kScreen + "AdsOneTubeBtn");
    const std::vector<engine::Vector2> positions = Positions(app);
    ASSERT_EQ(positions.size(), 8u);
    // Four columns centred on x = 0 and 243.2 apart: 121.6 is half a step and 364.8 one and a
    // half.
    const float x[] = {-364.8f, -121.6f, 121.6f, 364.8f};
    for (int i = 0; i < 8; ++i) {
        // The first four tubes fill the upper row and the next four the lower one. Tube 5, for
        // example, has 5 % 4 = 1 and so stands at x = -121.6, y = -440.
        EXPECT_NEAR(positions[static_cast<std::size_t>(i)].x, x[i % 4], 0.01f) << i;
        EXPECT_FLOAT_EQ(positions[static_cast<std::size_t>(i)].y, i < 4 ? 240.0f : -440.0f) << i;
    }
    // The added tube takes the last index, 7, and is an empty tube of full size.
    EXPECT_EQ(app.TubeAt(7).liquidCount(), 0);
    EXPECT_EQ(app.TubeAt(7).maxLiquidPerTube(), 4);
    EXPECT_TRUE(app.Player().isAddOneTube);
    EXPECT_TRUE(app.UI().gamePlayUIGroup.Get()->IsAddTubeDisabled());
    EXPECT_TRUE(app.UI().gamePlayUIGroup.Get()->disableAdTube.Get()->activeSelf());

    // Disabled: a second press adds nothing.
    app.UI().gamePlayUIGroup.Get()->adsOneTubeBtn.Get()->GetComponent<engine::Button>()->SetInteractable(
        true);
    // The button has just been made pressable by hand, so a disabled button is not what stops this
    // tap: the refusal has to come from the code behind it.
    app.Tap(kScreen + "AdsOneTubeBtn");
    EXPECT_EQ(Positions(app).size(), 8u);
}

TEST(ExtraTubeScenario, RestartKeepsTheAddedTubeAndNextDoesNot) {
    GameTestApp app(WithoutMinorTube());
    // The four reds are split over two tubes, so a single pour completes the one colour and wins
    // the level.
    app.Deal(Board(3, {{kRed, kRed}, {kRed, kRed}}));
    app.Tap(kScreen + "AdsOneTubeBtn");
    ASSERT_EQ(app.Controller().ListTubeActive().size(), 4u);
    app.Tap(kScreen + "TopButtons/ReplayBtn");
    EXPECT_EQ(app.Controller().ListTubeActive().size(), 4u);
    EXPECT_EQ(app.Controller().NumUndo(), 5);

    Pour(app, 0, 1);
    ASSERT_TRUE(app.UI().OldGameOverScreen()->IsShowing());
    // Read after the win and before the next button, which shows that the counter is raised by
    // that button and not by winning.
    const int level = app.Player().level;
    app.Tap("UICanvas/GameOverGroupOld/NextBtn");
    EXPECT_EQ(app.Player().level, level + 1);
    EXPECT_FALSE(app.Player().isAddOneTube);
    EXPECT_FALSE(app.UI().OldGameOverScreen()->IsShowing());
    // The count must match the new level's own data; a tube carried over from the last level would
    // make it one larger.
    EXPECT_EQ(static_cast<int>(app.Controller().ListTubeActive().size()),
              app.Controller().CurrentLevelData().numberTube);
}

TEST(LevelHintScenario, SavedHintBoardHoldsTheBoardAfterTheHintWithTheExtraTube) {
    GameTestApp app(WithoutMinorTube());
    // Set before the deal, on the running game's configuration and not through the start-up
    // overrides.
    app.Game().isHaveResetLevelHint = true;
    app.Deal(Board(3, {{kRed, kOrange}, {kOrange, kRed}}));
    app.Tap(kScreen + "AdsOneTubeBtn");
    Pour(app, 0, 2);  // the red top of tube 0 into the empty tube
    app.Controller().SaveLevelHint();
    // The level is stored one above the player's counter: at counter 0 it would be 1.
    EXPECT_EQ(app.Player().lastLevelHint, app.Player().level + 1);
    ASSERT_TRUE(app.Player().lastLevelHintData.has_value());
    const LevelData& saved = *app.Player().lastLevelHintData;
    EXPECT_EQ(saved.numberTube, 4) << "the extra tube counts";
    ASSERT_EQ(saved.tubes.size(), 4u);
    // The saved lists have the same order as Layers, top first, so they compare directly. Here
    // tube 0 keeps its orange, tube 2 has the red and tube 3, the added one, is empty.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(saved.tubes[static_cast<std::size_t>(i)].liquids, app.Layers(i)) << i;
    }
    // The counter has not moved since the save, so the look-up finds the board for the current
    // level.
    EXPECT_EQ(app.Player().GetLevelHint(), saved);
}

// Stock mode with the board after a paid hint remembered for replays.
GameTestApp::Options StockHintsWithReplay(std::vector<std::pair<std::string, std::string>> more = {}) {
    GameTestApp::Options options;
    options.overrides = {
        {"isHaveHintUseImmediately", "true"}, {"isHaveMinorTube", "false"}, {"isHaveResetLevelHint", "true"}};
    // The caller's flags are put after the three common ones. The callers here pass other names,
    // so no flag is listed twice.
    options.overrides.insert(options.overrides.end(), more.begin(), more.end());
    return options;
}

const std::string kStockButtons = kScreen + "HintUI/HintOpenPopup/";

// Gives one use of the skill, refreshes the hint buttons because the stock was changed behind
// their back, and then presses the button as a player would.
void UseSkill(GameTestApp& app, HintSkillType type, const char* button) {
    app.Player().AddHintSkill(type, 1);
    app.UI().SetHintUI();
    app.Tap(kStockButtons + button);
}

TEST(LevelHintScenario, HintThenRestartKeepsOneExtraTubeHoweverOftenRepeated) {
    // A remembered board replaces the dealt one past the tutorial boards.
    GameTestApp app(StockHintsWithReplay({{"isHaveTutorial", "false"}}));
    // Tubes 0 to 3 are full and 4 and 5 empty; the last argument is the value of the level
    // counter.
    app.Deal(Board(6, {{0, 1, 2, 3}, {1, 2, 3, 0}, {2, 3, 0, 1}, {3, 0, 1, 2}}), 6);
    UseSkill(app, HintSkillType::AddTube, "BtnAddTube");
    ASSERT_EQ(app.Controller().ListTubeActive().size(), 7u);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // A move, then what the end of a paid hint's playback does.
        Pour(app, round, 4 + round);
        // Round 0 has poured tube 0 into 4, round 1 pours tube 1 into 5. The restart brings back
        // the saved board with the first move still on it, so the second round needs another
        // source and another target.
        app.Controller().SaveLevelHint();
        const std::optional<LevelData> saved = app.Player().GetLevelHint();
        ASSERT_TRUE(saved.has_value());
        // Seven already includes the extra tube. Adding it again when the saved board is replayed
        // would give eight, then nine in the next round.
        EXPECT_EQ(saved->numberTube, 7);
        engine::Input::RaiseAction(engine::actions::kRestart);
        app.Frames(1);
        ASSERT_EQ(app.Controller().ListTubeActive().size(), 7u) << "no free tube on a replay";
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(app.Layers(i), saved->tubes[static_cast<std::size_t>(i)].liquids) << i;
        }
    }
}

// A bonus level keeps the level counter, so its remembered board must end with it: the normal
// level that follows is dealt as usual, whichever way the bonus level is left.
TEST(BonusLevelScenario, TheBonusLevelsRememberedBoardIsNotReplayedByTheNextLevel) {
    for (const bool isQuit : {false, true}) {
        SCOPED_TRACE(isQuit ? "quit" : "won");
        GameTestApp app(StockHintsWithReplay({{"isHaveBonusLevel", "true"}}));
        // Won by a single pour with the counter at 9; the next button raises it to 10, where the
        // bonus level is offered.
        app.Deal(Board(3, {{kRed, kRed}, {kRed, kRed}}), 9);
        Pour(app, 0, 1);
        ASSERT_TRUE(app.UI().OldGameOverScreen()->IsShowing());
        app.Tap("UICanvas/GameOverGroupOld/NextBtn");
        app.Tap("UICanvas/GroupPopup/PopupBonusLevel/BtnPlay");
        ASSERT_TRUE(app.Player().isInBonusLevel);
        // What the end of a paid hint's playback remembers.
        app.Controller().SaveLevelHint();
        // Makes sure that a board really is remembered. Without this, the check after leaving
        // would pass even if nothing had been saved.
        ASSERT_TRUE(app.Player().GetLevelHint().has_value());
        if (isQuit) {
            auto* popup = app.UI().GetPopup<PopupQuitBonusLevel>();
            popup->Show();
            app.Frames(1);
            ASSERT_TRUE(app.TapObject(*popup->btnQuit.Get()->gameObject()));
        } else {
            // Declares the bonus level won without playing it; the next button then leads back to
            // the normal levels.
            app.Controller().ShowGameOver(true);
            app.Tap("UICanvas/GameOverGroupOld/NextBtn");
        }
        ASSERT_FALSE(app.Player().isInBonusLevel);
        EXPECT_FALSE(app.Player().GetLevelHint().has_value());
        // A deal of the normal level: tubes of four, no colour beyond four layers.
        std::map<int, int> layers;
        // Bonus tubes hold three or five layers, so a bonus board dealt again here would already
        // fail on the tube size.
        for (Orlix::Tube* tube : app.Controller().ListTubeActive()) {
            EXPECT_EQ(tube->maxLiquidPerTube(), 4);
            for (const int colour : tube->ListColorId()) {
                ++layers[colour];
            }
        }
        // Each colour on the board must come to exactly four layers, enough to fill one tube.
        for (const auto& [colour, count] : layers) {
            EXPECT_EQ(count, 4) << "colour " << colour;
        }
    }
}

// A merged fill that leaves no move on the board: the receiving tube reports it through its host,
// and the suggestion shows as soon as that pour has arrived, well before the idle-time suggestion.
TEST(AddTubeSuggestScenario, PourLeavingNoMoveShowsTheSuggestionWhenItArrives) {
    GameTestApp::Options options;
    options.overrides = {{"isHaveAddTubeSuggest", "true"}, {"isHaveMinorTube", "false"}};
    GameTestApp app(options);
    // After 0 -> 1 every tube is non-empty and no two tops match: no move is left.
    app.Deal(Board(
        3, {{kRed, kOrange, kYellow, kOrange}, {kRed, kYellow, kOrange}, {kYellow, kOrange, kYellow, kRed}}));
    // The suggestion is for levels past the tutorial ones; the dealt board stands for such a level.
    app.Player().level = static_cast<int>(Orlix::Pool::Get<GameConfig>()->listLevelTutorial.data.size());
    engine::GameObject* arrow = app.UI().gamePlayUIGroup.Get()->rectAddTubeSuggest.Get();
    ASSERT_NE(arrow, nullptr);
    Orlix::Tube& target = app.TubeAt(1);

    // The top red of tube 0 goes onto the red of tube 1. That leaves orange, red and yellow on
    // top, with tube 1 full at four layers, so no tube can take anything.
    app.TapTube(0);
    ASSERT_TRUE(app.WaitUntil([&] { return !app.TubeAt(0).IsLockTubeWhenReturn(); }));
    app.TapTube(1);
    // Taken from the engine's clock at the moment the pour begins, to be compared with the idle
    // time below.
    const double pourStart = engine::Time::timeAsDouble();
    ASSERT_EQ(app.Controller().PoursArriving(&target), 1);
    bool isShownEarly = false;
    ASSERT_TRUE(app.WaitUntil([&] {
        // Looks at the arrow on each check of the wait and remembers if it was ever showing while
        // the pour was still arriving. On the last check the pours are down to 0, so an arrow that
        // appears at that point does not count as early.
        isShownEarly = isShownEarly || (arrow->activeSelf() && app.Controller().PoursArriving(&target) > 0);
        return app.Controller().PoursArriving(&target) == 0;
    }));
    EXPECT_FALSE(isShownEarly);
    EXPECT_TRUE(arrow->activeSelf());
    // Less time has passed than the idle check needs, so the arrow cannot be its doing and must
    // come from the pour's arrival.
    EXPECT_LT(engine::Time::timeAsDouble() - pourStart, app.Controller().suggestCheckTime);
    EXPECT_EQ(app.Layers(1), (std::vector<int>{kRed, kRed, kYellow, kOrange}));
}

TEST(MinorTubeScenario, TwoFreeAdditionsThenAdvertsUpToFourLayers) {
    GameTestApp app;
    ASSERT_TRUE(app.Game().isHaveMinorTube);
    ASSERT_EQ(app.Player().freeMinorAddTube, 2) << "granted once by the A/B step";
    app.Deal(Board(3, {{kRed}, {kOrange}}));
    // The board has tubes 0 to 2, so index 3 is the minor tube, fetched before it joins the board.
    // One reference serves throughout because the presses enlarge the same tube.
    Orlix::Tube& minor = app.TubeAt(3);
    const std::string text = kScreen + "AdsOneTubeBtn";
    // Looks the label up afresh on each call. It shows the remaining free additions and is hidden
    // when they run out, when the advert icon takes its place.
    auto freeText = [&] { return app.UI().gamePlayUIGroup.Get()->txtAdsOneTube.Get(); };

    // Presses one and two are free, three and four go through an advert, and each adds one layer:
    // sizes 1, 2, 3, 4. The fifth press is refused.
    app.Tap(text);
    EXPECT_TRUE(minor.IsMinorTube());
    EXPECT_EQ(minor.maxLiquidPerTube(), 1);
    EXPECT_EQ(app.Player().freeMinorAddTube, 1);
    EXPECT_EQ(freeText()->text(), "1");
    EXPECT_FALSE(app.UI().gamePlayUIGroup.Get()->adsOneTubeIcon.Get()->activeSelf());

    app.Tap(text);
    EXPECT_EQ(minor.maxLiquidPerTube(), 2);
    EXPECT_EQ(app.Player().freeMinorAddTube, 0);
    EXPECT_FALSE(freeText()->gameObject()->activeSelf());
    EXPECT_TRUE(app.UI().gamePlayUIGroup.Get()->adsOneTubeIcon.Get()->activeSelf());

    app.Tap(text);  // advert, granted at once
    EXPECT_EQ(minor.maxLiquidPerTube(), 3);
    EXPECT_FALSE(app.UI().gamePlayUIGroup.Get()->IsAddTubeDisabled());
    app.Tap(text);
    EXPECT_EQ(minor.maxLiquidPerTube(), 4);
    EXPECT_TRUE(app.UI().gamePlayUIGroup.Get()->IsAddTubeDisabled());
    // The minor tube stays on the board once, last.
    ASSERT_EQ(app.Controller().ListTubeActive().size(), 4u);
    // Four enlargements add a single entry to the active list: the three dealt tubes plus this
    // one.
    EXPECT_EQ(app.Controller().ListTubeActive().back(), &minor);
    app.Tap(text);
    EXPECT_EQ(minor.maxLiquidPerTube(), 4);
    EXPECT_EQ(app.Player().minorTubeSize, 4);
}

}  // namespace

namespace {

TEST(RestartScenario, WithLivesTheRestartGoesThroughTheLivesPopupAndCostsALife) {
    GameTestApp::Options options;
    options.overrides = {{"isHaveLive", "true"}};
    GameTestApp app(options);
    app.Deal(Board(3, {{kRed, kOrange}, {kYellow}}));
    ASSERT_TRUE(app.Player().liveData.has_value());
    // Every level opens on its preview; starting it marks the level as in progress.
    engine::GameObject* preview = app.Find("UICanvas/GroupPopup/PopupLevelPreview");
    ASSERT_TRUE(preview->activeSelf());
    EXPECT_FALSE(app.Player().liveData->isIngame);
    app.Tap("UICanvas/GroupPopup/PopupLevelPreview/BtnStart");
    EXPECT_FALSE(preview->activeSelf());
    EXPECT_TRUE(app.Player().liveData->isIngame);
    // Read once the level is in progress, so the difference at the end is the cost of the restart
    // alone and not of starting.
    const int lives = app.Player().liveData->liveAmount;
    Pour(app, 0, 2);
    app.Tap(kScreen + "TopButtons/ReplayBtn");
    EXPECT_EQ(app.Layers(0), (std::vector<int>{kOrange})) << "nothing restarts before the popup's answer";
    engine::GameObject* popup = app.Find("UICanvas/GroupPopup/PopupLive");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->activeSelf());
    // The popup's own button performs the restart: the poured red returns to tube 0 and one life
    // is taken.
    app.Tap("UICanvas/GroupPopup/PopupLive/RestartGroup/BtnRestart");
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(app.Layers(0), (std::vector<int>{kRed, kOrange}));
    EXPECT_EQ(app.Player().liveData->liveAmount, lives - 1);
}

TEST(BonusLevelScenario, TenthLevelOffersTheBonusLevelWhichDoesNotCount) {
    GameTestApp::Options options;
    options.overrides = {{"isHaveBonusLevel", "true"}};
    GameTestApp app(options);
    // The counter starts at 9 and goes to 10 with the next button, which here opens the bonus
    // offer instead of a normal level.
    app.Deal(Board(3, {{kRed, kRed}, {kRed, kRed}}), 9);
    Pour(app, 0, 1);
    ASSERT_TRUE(app.UI().OldGameOverScreen()->IsShowing());
    app.Tap("UICanvas/GameOverGroupOld/NextBtn");
    EXPECT_EQ(app.Player().level, 10);
    engine::GameObject* popup = app.Find("UICanvas/GroupPopup/PopupBonusLevel");
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_FALSE(app.UI().OldGameOverScreen()->IsShowing()) << "the next button cannot be pressed twice";

    app.Tap("UICanvas/GroupPopup/PopupBonusLevel/BtnPlay");
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(app.Player().isInBonusLevel);
    // Read after play was pressed. Either 3 or 5 is accepted, and the tubes on the board must have
    // the same size as the setting.
    const int size = app.Game().bonusLevelTubeSize;
    EXPECT_TRUE(size == 3 || size == 5);
    EXPECT_EQ(app.TubeAt(0).maxLiquidPerTube(), size);
    EXPECT_EQ(app.UI().gamePlayUIGroup.Get()->levelTxt.Get()->text(), "SPECIAL LEVEL");

    // Winning the bonus level: next leaves the counter and goes back to normal levels.
    app.Controller().ShowGameOver(true);
    app.Tap("UICanvas/GameOverGroupOld/NextBtn");
    // Stays at 10: the next button raised the counter after the normal level but does not after
    // the bonus one.
    EXPECT_EQ(app.Player().level, 10);
    EXPECT_FALSE(app.Player().isInBonusLevel);
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace

namespace {

TEST(FlagOverrides, SetAfterTheAbStepAlsoRefreshesWhatTheFlagsShow) {
    GameTestApp::Options options;
    options.overrides = {{"isHaveUndo", "false"}, {"isHaveAdsOneTube", "false"}};
    {
        // The inner block ends this game before the plain one below is built, so the two never
        // exist together.
        GameTestApp app(options);
        EXPECT_FALSE(app.Game().isHaveUndo);
        EXPECT_FALSE(app.Find("GamePlayCanvas/GamePlayUIGroup/UndoBtn")->activeSelf());
        EXPECT_FALSE(app.Find("GamePlayCanvas/GamePlayUIGroup/AdsOneTubeBtn")->activeSelf());
    }
    GameTestApp plain;
    // The counter-check: without overrides both buttons show, so it was the flags that hid them,
    // and the flags do not carry over into the next game.
    EXPECT_TRUE(plain.Find("GamePlayCanvas/GamePlayUIGroup/UndoBtn")->activeSelf());
    EXPECT_TRUE(plain.Find("GamePlayCanvas/GamePlayUIGroup/AdsOneTubeBtn")->activeSelf());
}

}  // namespace
