// The chaos player's checks against the real scene: a quiet board passes, and each kind of fault
// the checks exist for is named by the check that catches it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/chaos/ChaosInvariants.h"
#include "engine/core/Time.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "platform/Log.h"
#include "tests/support/GameTestApp.h"
#include "ui/PopupSetting.h"

using namespace Orlix;
using testing_support::GameTestApp;

namespace {

constexpr int kRed = 0;
constexpr int kBlue = 1;

// Two colours of four layers, mixed, and two empty tubes.
LevelData MixedBoard() {
    LevelData level;
    // Counts the empty tubes too: two are listed below, and the other two, at indices 2 and 3,
    // start empty.
    level.numberTube = 4;
    level.tubes = {TubeData{{kRed, kBlue, kRed, kBlue}}, TubeData{{kBlue, kRed, kBlue, kRed}}};
    return level;
}

// Runs one frame at a time and checks after each, stopping at the first fault so that the caller
// sees the check that fired first. Returns nothing when the frames pass.
std::optional<app::ChaosFault> CheckAfterFrames(GameTestApp& app, app::ChaosInvariants& checks, int frames) {
    std::optional<app::ChaosFault> fault;
    for (int i = 0; i < frames && !fault; ++i) {
        app.Frames(1);
        fault = checks.Check(engine::Time::time());
    }
    return fault;
}

TEST(ChaosInvariants, QuietBoardAndPlayedMovesPassEveryCheck) {
    GameTestApp app;
    app::ChaosInvariants checks;
    checks.AttachSession();
    app.Deal(MixedBoard());
    EXPECT_FALSE(CheckAfterFrames(app, checks, 5));
    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    // The first tap picks up from tube 0 and this one pours into the empty tube 2, so two taps
    // make one step. The 600 frames check the board throughout the pour, not just at its end.
    app.TapTube(2);
    const auto fault = CheckAfterFrames(app, checks, 600);
    // The streamed text is evaluated only when the expectation fails, so `fault` is dereferenced
    // only when it holds a value.
    EXPECT_FALSE(fault) << fault->invariant << ": " << fault->detail;
    EXPECT_EQ(app.Controller().StepCount(), 1);
}

struct FaultCase {
    const char* name;
    std::function<void(GameTestApp&)> fault;
    // Compared word for word with the name the check reports, so renaming a check means changing
    // it here as well.
    const char* invariant;
};

class ChaosInvariantsFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ChaosInvariantsFault, IsNamedByItsCheck) {
    GameTestApp app;
    app::ChaosInvariants checks;
    checks.AttachSession();
    app.Deal(MixedBoard());
    // The board has to pass before the damage is done; otherwise a fault found later could not be
    // put down to this case.
    ASSERT_FALSE(CheckAfterFrames(app, checks, 5));
    GetParam().fault(app);
    const auto fault = CheckAfterFrames(app, checks, 3);
    ASSERT_TRUE(fault) << GetParam().name;
    EXPECT_EQ(fault->invariant, GetParam().invariant) << GetParam().name << ": " << fault->detail;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ChaosInvariantsFault,
    ::testing::Values(
        FaultCase{"a layer poured into a full tube", [](GameTestApp& app) { app.TubeAt(0).AddLiquid(kRed, 1); },
                  "tubes within capacity"},
        FaultCase{"a layer lost", [](GameTestApp& app) { app.TubeAt(1).RemoveTopLiquid(); },
                  "colours change only through aids"},
        FaultCase{"gold written without an event", [](GameTestApp& app) { app.Player().money += 7; }, "gold ledger"},
        FaultCase{"gold added by a sender with no cause",
                  [](GameTestApp& app) {
                      // The case above changes the balance with no event. Here the event is raised
                      // and the amount agrees with it, so the check has to object to the sender, a
                      // tube.
                      EventController::RaiseEvent(
                          EventList::GamePlay::ADD_MONEY,
                          EventParam(static_cast<engine::Component*>(&app.TubeAt(0)), std::int64_t{50}));
                  },
                  "gold ledger"},
        FaultCase{"an error line", [](GameTestApp&) { platform::LogError("Tube lost its colour table"); },
                  "no unprovoked error"}));

TEST(ChaosInvariants, BoardInputBehindAnOpenPopupIsCaught) {
    GameTestApp app;
    app::ChaosInvariants checks;
    checks.AttachSession();
    app.Deal(MixedBoard());
    ASSERT_FALSE(CheckAfterFrames(app, checks, 5));
    PopupSetting* settings = app.UI().GetPopup<PopupSetting>();
    ASSERT_NE(settings, nullptr);
    settings->Show();
    // Gives the popup time to open before the input is tried.
    app.Frames(30);
    // Has to come before the click, so that the checks know the state the input found.
    checks.BeforeInput(true);
    // Calls the controller directly, since a real tap would be stopped by the popup.
    app.Controller().TubeClickAction(0);  // what a tap let through the popup would do
    const auto fault = CheckAfterFrames(app, checks, 1);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->invariant, "popup takes input");
}

}  // namespace
