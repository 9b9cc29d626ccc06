/*
 * Takes one gift code through its life: added by the server's command line, redeemed in the game,
 * refused when spent, then tried against a stopped server. The command line and the server process
 * meet through one data folder, and the game finds the server through the process-wide
 * OnlineConfig. The steps depend on their order, since each builds on the state left by the one
 * before.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/GiftCodeController.h"
#include "online/OnlineConfig.h"
#include "online/PopupGiftCode.h"
#include "server/ServerCli.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/GameTestApp.h"
#include "tests/support/TempDir.h"

using namespace Orlix;

namespace {

using Orlix::GiftCodeController;

// The game's own client redeeming a code from a real server process on a free loopback port.
TEST(GiftCodeRedeem, CodeAddedByTheOperatorGrantsOnceThenIsRefusedAndAStoppedServerIsReported) {
    testing_support::TempDir dir;
    {
        const char* argv[] = {
            "orlix-pour-server", "codes", "add",    "WINTER 24", "--gold",     "750",
            "--level",           "9",     "--uses", "1",         "--data-dir", dir.Path().c_str()};
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(server::RunServerCli(12, argv, out, err), 0) << err.str();
    }
    testing_support::ServerProcess process;
    ASSERT_TRUE(process.Start({"--data-dir", dir.Path().string()}));
    Orlix::OnlineConfig config;
    config.gameApiServer = process.Url();
    Orlix::OnlineConfig::Set(config);

    testing_support::GameTestApp app;
    auto* popup = app.UI().GetPopup<PopupGiftCode>();
    ASSERT_NE(popup, nullptr);
    // True means only that loading ended in time, not that the code was accepted, so callers must
    // check the popup, its hint and the player. Show comes first because a successful redeem
    // leaves the popup inactive.
    auto redeem = [&](const std::string& code) {
        popup->Show();
        app.Frames(1);
        popup->giftCodeInputField.Get()->SetText(code);
        app.Tap("UICanvas/GroupPopup/PopupGiftCode/ConfirmBtn");
        return app.WaitUntil(
            [&] {
                // Frames run far faster than real time; give the server its time.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return !popup->IsLoading();
            },
            30.0f);
    };

    // Gold is checked as a gain over this starting balance, so the test does not depend on what a
    // new player owns.
    const std::int64_t gold = app.Player().money;
    ASSERT_TRUE(redeem("WINTER 24"));
    app.Frames(3);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(app.Player().money, gold + 750);
    // The operator's level 9 reaches the player as 8, one lower.
    EXPECT_EQ(app.Player().level, 8);

    // The use request was sent as the popup closed; once the server has counted it the code is spent.
    ASSERT_TRUE(app.WaitUntil(
        [&] {
            const char* argv[] = {"orlix-pour-server", "codes", "list", "--data-dir", dir.Path().c_str()};
            std::ostringstream out;
            std::ostringstream err;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            server::RunServerCli(5, argv, out, err);
            return out.str().find("1/1") != std::string::npos;
        },
        20.0f));
    // A refused code also ends the loading, so this holds; the refusal shows in the open popup,
    // the hint and the unchanged gold.
    ASSERT_TRUE(redeem("WINTER 24"));
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->txtHint.Get()->text(), GiftCodeController::kErrorInvalid);
    EXPECT_EQ(app.Player().money, gold + 750);

    // The server must have exited before the next attempt, or the answer would be the spent code's
    // hint again.
    ASSERT_EQ(process.Terminate(), 0);
    ASSERT_TRUE(redeem("WINTER 24"));
    EXPECT_EQ(popup->txtHint.Get()->text(), GiftCodeController::kErrorConnecting);
    // Play goes on.
    app.Frames(10);
    EXPECT_EQ(app.Player().level, 8);
    Orlix::OnlineConfig::Set(Orlix::OnlineConfig{});
}

}  // namespace
