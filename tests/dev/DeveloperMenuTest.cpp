// Developer mode: the menu exists only when the setting or --dev asks for it, opens on five quick
// taps on the level title, and its entries change the game as they say (and refuse bad numbers).
#include <gtest/gtest.h>

#include "dev/DeveloperActions.h"
#include "dev/DeveloperGesture.h"
#include "dev/DeveloperMode.h"
#include "dev/PopupDeveloperMenu.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "framework/Controllers.h"
#include "framework/Pool.h"
#include "gameplay/ColorSymbols.h"
#include "player/IDataService.h"
#include "player/PlayerRecordCheck.h"
#include "player/PlayerSecret.h"
#include "services/ServicesConfig.h"
#include "services/ServicesController.h"
#include "shop/GameResources.h"
#include "tests/support/GameTestApp.h"
#include "ui/UIGroup.h"

using namespace Orlix;
using testing_support::GameTestApp;

namespace {

constexpr const char* kTitle = "GamePlayCanvas/GamePlayUIGroup/LevelTxt";

// Starts the game with the developer setting stored (or not) and --dev forced (or not).
std::unique_ptr<GameTestApp> Start(int setting, bool forced) {
    platform::MemorySettingsStore before;
    if (setting != 0) {
        before.SetInt(DeveloperMode::kSettingKey, setting);
    }
    DeveloperMode::SetForced(forced);
    GameTestApp::Options options;
    options.startFrom = &before;
    auto app = std::make_unique<GameTestApp>(options);
    DeveloperMode::SetForced(false);
    return app;
}

PopupDeveloperMenu* Menu(GameTestApp& app) {
    return app.UI().GetPopup<PopupDeveloperMenu>();
}

TEST(DeveloperMode, OnlyTheSettingOrDevBuildsTheMenu) {
    struct Case {
        int setting;
        bool forced;
        bool isBuilt;
    };
    for (const Case c : {Case{0, false, false}, Case{2, false, false}, Case{1, false, true}, Case{0, true, true}}) {
        SCOPED_TRACE(testing::Message() << "Dev.Menu " << c.setting << ", --dev " << c.forced);
        auto app = Start(c.setting, c.forced);
        EXPECT_EQ(Menu(*app) != nullptr, c.isBuilt);
        engine::GameObject* title = app->Find(kTitle);
        ASSERT_NE(title, nullptr);
        // Outside developer mode the title is no target: no tap, key or focus reaches anything.
        EXPECT_EQ(title->GetComponent<engine::Button>() != nullptr, c.isBuilt);
        EXPECT_EQ(app->Find("DeveloperOverlay") != nullptr, c.isBuilt);
        for (int i = 0; i < DeveloperGesture::kTaps; ++i) {
            app->TapObject(*title);
        }
        EXPECT_EQ(Menu(*app) != nullptr && Menu(*app)->gameObject()->activeSelf(), c.isBuilt);
    }
}

TEST(DeveloperGesture, FiveTapsWithinTwoSeconds) {
    struct Case {
        std::vector<double> taps;
        int opensAt;  // index of the tap that opens the menu, -1 for none
    };
    const Case cases[] = {
        {{0.0, 0.3, 0.6, 0.9, 1.2}, 4},
        {{0.0, 0.5, 1.0, 1.5, 2.0}, 4},       // the window includes its end
        {{0.0, 0.5, 1.0, 1.5, 2.1}, -1},      // the first tap fell out of the window
        {{0.0, 0.5, 1.0, 1.5, 2.1, 2.2}, 5},  // ... and the next one completes it
        {{0.0, 0.1, 0.2, 0.3}, -1},
    };
    for (const Case& c : cases) {
        DeveloperGesture gesture;
        int opened = 0;
        gesture.onOpen = [&] { ++opened; };
        int at = -1;
        for (std::size_t i = 0; i < c.taps.size(); ++i) {
            if (gesture.Tap(c.taps[i]) && at < 0) {
                at = static_cast<int>(i);
            }
        }
        EXPECT_EQ(at, c.opensAt);
        EXPECT_EQ(opened, c.opensAt >= 0 ? 1 : 0);
    }
    // Once opened the count starts again: four more taps do not reopen it.
    DeveloperGesture gesture;
    for (double t : {0.0, 0.1, 0.2, 0.3, 0.4}) {
        gesture.Tap(t);
    }
    for (double t : {0.5, 0.6, 0.7, 0.8}) {
        EXPECT_FALSE(gesture.Tap(t));
    }
}

TEST(DeveloperActions, EntriesChangeTheGameAndRefuseBadNumbers) {
    auto app = Start(1, false);
    PlayerSecret& player = app->Player();

    ASSERT_TRUE(DeveloperActions::JumpToLevel(12));
    app->Settle();
    EXPECT_EQ(player.level, 11);
    EXPECT_FALSE(DeveloperActions::JumpToLevel(0));
    EXPECT_FALSE(DeveloperActions::JumpToLevel(std::int64_t{PlayerRecordLimits::kMaxLevel} + 2));
    EXPECT_EQ(player.level, 11);

    ASSERT_TRUE(DeveloperActions::SetGold(40));
    app->Frames(2);
    EXPECT_EQ(player.money, 40);
    ASSERT_TRUE(DeveloperActions::AddGold(2));
    app->RunSeconds(3.0f);
    EXPECT_EQ(player.money, 42);
    EXPECT_FALSE(DeveloperActions::SetGold(-1));
    EXPECT_FALSE(DeveloperActions::AddGold(0));
    EXPECT_FALSE(DeveloperActions::AddGold(DeveloperActions::kMaxGoldEntry + 1));
    app->Frames(2);
    EXPECT_EQ(player.money, 42);

    ASSERT_TRUE(player.liveData);
    player.liveData->liveAmount = 0;
    DeveloperActions::RefillLives();
    EXPECT_TRUE(player.liveData->IsFullLive());

    DeveloperActions::GrantEveryCosmetic();
    const GameResources& resources = *Pool::Get<GameResources>();
    EXPECT_EQ(player.unlockedTube->size(), resources.listTube.size());
    EXPECT_EQ(player.unlockedBall->size(), resources.listBallSprite.size());
    EXPECT_EQ(app->StoredRecord().unlockedTube, player.unlockedTube);

    const bool symbols = ColorSymbols::IsOn();
    DeveloperActions::ToggleColorSymbols();
    EXPECT_NE(ColorSymbols::IsOn(), symbols);
    DeveloperActions::ToggleColorSymbols();

    DeveloperActions::ResetRecord();
    app->Settle();
    EXPECT_EQ(player.level, 0);
    EXPECT_EQ(app->StoredRecord().level, 0);
}

TEST(DeveloperActions, ForcingTheNewestTestStoresItsNextVariantAndRestarts) {
    auto app = Start(1, false);
    auto* services = Controllers::Get<ServicesController>();
    ASSERT_NE(services, nullptr);
    ASSERT_FALSE(services->servicesConfig->abTestConfigs.empty());
    const ABTestConfig& newest = services->servicesConfig->abTestConfigs.back();
    const int count = static_cast<int>(newest.ListEventsAB.size());
    ASSERT_GT(count, 1);
    const int before = services->DataNormal().GetInt(newest.KeyName, newest.DefaultValue);
    int restarts = 0;
    DeveloperActions::RestartHook() = [&] { ++restarts; };
    ASSERT_TRUE(DeveloperActions::ForceNewestAbVariant());
    DeveloperActions::RestartHook() = nullptr;
    EXPECT_EQ(services->DataNormal().GetInt(newest.KeyName, -1), (before + 1) % count);
    EXPECT_EQ(restarts, 1);
}

TEST(PopupDeveloperMenu, FieldsAndTheSolversVerdict) {
    for (const auto& [text, value] : std::vector<std::pair<std::string, std::optional<std::int64_t>>>{
             {"12", 12}, {"-3", -3}, {"", std::nullopt}, {"1e3", std::nullopt}, {"12 ", std::nullopt},
             {"99999999999999999999", std::nullopt}}) {
        EXPECT_EQ(PopupDeveloperMenu::ReadNumber(text), value) << text;
    }

    auto app = Start(1, false);
    PopupDeveloperMenu* menu = Menu(*app);
    ASSERT_NE(menu, nullptr);
    menu->Show();
    app->Frames(2);

    // A typed level that is no number changes nothing and says why.
    menu->inputLevel.Get()->SetText("abc");
    app->TapObject(*menu->btnJump.Get()->gameObject());
    EXPECT_EQ(menu->txtStatus.Get()->text(), "type a whole number into Level");
    EXPECT_EQ(app->Player().level, 0);

    // Two tubes holding one colour each, split: two pours finish it.
    LevelData board;
    board.numberTube = 3;
    board.tubes = {TubeData{{0, 0, 1, 1}}, TubeData{{1, 1, 0, 0}}};
    app->Deal(board);
    app->Settle();
    menu->Show();
    app->TapObject(*menu->btnVerdict.Get()->gameObject());
    ASSERT_TRUE(app->WaitUntil([&] { return menu->txtVerdict.Get()->text().starts_with("Solvable"); }, 10.0f))
        << menu->txtVerdict.Get()->text();

    // An interlocked board with no room: no pour at all.
    board.numberTube = 2;
    board.tubes = {TubeData{{0, 1, 0, 1}}, TubeData{{1, 0, 1, 0}}};
    app->Deal(board);
    app->Settle();
    menu->Show();
    app->TapObject(*menu->btnVerdict.Get()->gameObject());
    EXPECT_TRUE(app->WaitUntil([&] { return menu->txtVerdict.Get()->text() == "Unsolvable from here"; }, 10.0f))
        << menu->txtVerdict.Get()->text();

    // The reset asks first; cancelling keeps the record.
    app->Player().level = 5;
    app->TapObject(*menu->btnReset.Get()->gameObject());
    ASSERT_TRUE(menu->confirmReset.Get()->activeSelf());
    app->TapObject(*menu->btnCancelReset.Get()->gameObject());
    EXPECT_FALSE(menu->confirmReset.Get()->activeSelf());
    EXPECT_EQ(app->Player().level, 5);
}

}  // namespace
