// Level set-up in the real scene: layout, tutorial guidance, hidden-layer levels, gold events and the
// language of a first run.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "config/GameConfig.h"
#include "engine/ui/Button.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "platform/DeviceFacts.h"
#include "player/DataController.h"
#include "tests/support/GameTestApp.h"

using namespace Orlix;

namespace {

using testing_support::GameTestApp;

// The two rows are centred separately around x 0: the four upper tubes stand 243.2 apart, the
// three lower ones 304 apart.
TEST(BoardLayout, SevenTubesWithoutHintSkillsMakeFourOverThree) {
    GameTestApp app;
    const Orlix::GameController& c = app.Controller();
    const float upper[] = {-364.8f, -121.6f, 121.6f, 364.8f};
    const float lower[] = {-304.0f, 0.0f, 304.0f};
    // Indices run along the upper row first, so 4 to 6 read lower[i - 4]: tube 5 is expected at x
    // 0, y -440.
    for (int i = 0; i < 7; ++i) {
        const auto p = c.GetTubePosition(7, i);
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(p->x, i < 4 ? upper[i] : lower[i - 4], 0.01f) << i;
        EXPECT_FLOAT_EQ(p->y, i < 4 ? 240.0f : -440.0f) << i;
    }
    // A count with no layout gives an empty row list, and GetTubePosition then returns no value,
    // so callers must check before dereferencing.
    EXPECT_EQ(Orlix::GameController::GetLineUpTube(17), std::vector<int>{});
    EXPECT_EQ(Orlix::GameController::GetLineUpTube(15), (std::vector<int>{8, 7}));
    EXPECT_EQ(Orlix::GameController::GetLineUpTube(5), (std::vector<int>{5}));
    EXPECT_FALSE(c.GetTubePosition(17, 0).has_value());
    // A 15-tube board with the extra tube added: two rows of eight, the extra tube last below.
    EXPECT_EQ(Orlix::GameController::GetLineUpTube(16), (std::vector<int>{8, 8}));
    const auto extra = c.GetTubePosition(16, 15);
    ASSERT_TRUE(extra.has_value());
    EXPECT_FLOAT_EQ(extra->y, -440.0f);
    // Index 15 is the eighth place of the lower row (15 - 8 = 7), so it shares its x with index 7,
    // as index 8 does with index 0.
    EXPECT_NEAR(extra->x, c.GetTubePosition(16, 7)->x, 0.01f);
    EXPECT_NEAR(c.GetTubePosition(16, 8)->x, c.GetTubePosition(16, 0)->x, 0.01f);

    // The flag takes effect on the next position query, without a new deal: the upper row rises by
    // 60, the lower by 150.
    app.Game().isHaveHintBuyImmediately = true;
    EXPECT_FLOAT_EQ(c.GetTubePosition(7, 0)->y, 300.0f);
    EXPECT_FLOAT_EQ(c.GetTubePosition(7, 6)->y, -290.0f);
}

TEST(TutorialScenario, FirstLevelGuidesThePourStepByStep) {
    GameTestApp app;
    // A fresh player starts on tutorial level 0: two tubes, the second one untappable.
    ASSERT_EQ(app.Player().level, 0);
    Orlix::GameController& c = app.Controller();
    EXPECT_TRUE(c.IsTutorial());
    EXPECT_EQ(c.TutIndex(), 1);
    auto tappable = [&](int i) {
        return app.TubeAt(i).gameObject()->GetComponent<engine::Button>()->interactable();
    };
    EXPECT_TRUE(tappable(0));
    EXPECT_FALSE(tappable(1));
    engine::GameObject* hand = app.Find("GamePlayCanvas/TutGroup/TutHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->activeSelf());

    app.TapTube(1);  // refused by the input layer: the button is not interactable
    EXPECT_EQ(c.TubeOut(), nullptr);
    // Selecting tube 0 moves the guide from step 1 to 2 and swaps which tube takes taps, so the
    // player can neither put it back nor pour elsewhere.
    app.TapTube(0);
    EXPECT_EQ(c.TutIndex(), 2);
    EXPECT_FALSE(tappable(0));
    EXPECT_TRUE(tappable(1));
    EXPECT_EQ(app.Find("GamePlayCanvas/TutGroup/TutText")->GetComponent<engine::Text>()->text(),
              "Click to Pour Water");
    ASSERT_TRUE(app.Settle());
    app.TapTube(1);
    EXPECT_FALSE(hand->activeSelf());
    ASSERT_TRUE(app.Settle());
    // The end screen is checked only after the pour has settled, while the hand is already gone at
    // the tap.
    EXPECT_TRUE(app.UI().OldGameOverScreen()->IsShowing());
}

TEST(HiddenLayerScenario, SpacedLevelNumbersHideTheirLayers) {
    GameTestApp app;
    ASSERT_TRUE(app.Game().blankSortBossLevelSpacingV1);
    // Level numbers count from 1 but the player's level from 0, so number 5 is stored as 4. The
    // level must be written before the event, and the flag is read right after it.
    auto hiddenAt = [&](int levelNumber) {
        app.Player().level = levelNumber - 1;
        Orlix::EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL, EventParam());
        return app.Game().isEnableBlindMode;
    };
    EXPECT_TRUE(hiddenAt(5));
    EXPECT_TRUE(hiddenAt(8));
    EXPECT_TRUE(hiddenAt(11));
    EXPECT_FALSE(hiddenAt(10));
    EXPECT_FALSE(hiddenAt(6));
    // On a hidden-layer level the generated tubes show only their top layer.
    hiddenAt(5);
    // The call above is made for its effect: the last level asked for was 6, which hides nothing,
    // so the board has to be set up again.
    EXPECT_GT(app.TubeAt(0).countBlindColor(), 0);
}

TEST(GoldEvents, CheckUseMoneyWithExactlyEnoughPaysAndLeavesZero) {
    GameTestApp app;
    app.Player().money = 300;
    int paid = 0;
    int refused = 0;
    // The two callbacks stand for paid and refused, in that order; the counters show which one
    // ran, and how often.
    auto raise = [&](std::int64_t price) {
        Orlix::EventController::RaiseEvent(EventList::GamePlay::CHECK_USE_MONEY,
                                           EventParam({}, price, std::function<void()>([&] { ++paid; }),
                                                      std::function<void()>([&] { ++refused; })));
    };
    // One coin short is refused and the balance stays; the equal price below passes, which fixes
    // the comparison as inclusive.
    raise(301);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(app.Player().money, 300);
    raise(300);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(app.Player().money, 0);
    EXPECT_EQ(app.UI().coinBarUI.Get()->txtCoin.Get()->text(), "0");

    // The balance grows during the event itself, while the label needs time to catch up.
    Orlix::EventController::RaiseEvent(EventList::GamePlay::ADD_MONEY, EventParam({}, std::int64_t{25}));
    EXPECT_EQ(app.Player().money, 25);
    // The display counts up with the flying coins.
    app.RunSeconds(2.0f);
    EXPECT_EQ(app.UI().coinBarUI.Get()->txtCoin.Get()->text(), "25");
}

TEST(LanguageChoice, FrenchDeviceIsRecordedOnFirstRun) {
    platform::DeviceFactsOverride facts;
    facts.language = platform::SystemLanguage::French;
    // The override has to be in place before the app is built, because the language is expected
    // right after construction.
    platform::OverrideDeviceFacts(facts);
    {
        GameTestApp app;
        EXPECT_EQ(app.Player().currentLanguage, platform::SystemLanguage::French);
    }
    {
        GameTestApp::Options options;
        // The device still reports French here, so English can only come from this option.
        options.overrides = {{"isRemoveLocalize", "true"}};
        GameTestApp app(options);
        EXPECT_EQ(app.Player().currentLanguage, platform::SystemLanguage::English);
    }
    // The override outlasts both apps and would reach later tests. The checks above are EXPECTs,
    // so a failed one does not return early and skip this line.
    platform::ClearDeviceFactsOverride();
}

}  // namespace
