// The level-end screens played through taps in the real scene: which screen a win opens in each
// flag set, the gold the next button pays, the gift bar across levels and the gift itself.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "gameplay/TubeImage.h"
#include "l10n/LocalizationWrapper.h"
#include "shop/ShopCatalog.h"
#include "shop/TubeSkinConfig.h"
#include "tests/ui/ScreensTestSupport.h"
#include "ui/GroupGameOver.h"
#include "ui/PopupRating.h"

using namespace Orlix;

namespace {

using screens_test::Overrides;
using screens_test::TapNext;
using screens_test::WinLevel;

// The rating question that a won 5th level asks over the level end takes every tap until it is
// answered: declined here, as a hurried player would.
void DeclineRating(testing_support::GameTestApp& app) {
    // The popup may not exist or may be hidden, and then nothing is tapped. That lets callers use
    // this without knowing whether the question was asked.
    PopupRating* rating = app.UI().GetPopup<PopupRating>();
    if (rating != nullptr && rating->gameObject()->activeInHierarchy()) {
        ASSERT_TRUE(app.TapObject(*rating->buttonNoThank.Get()->gameObject()));
    }
}
using screens_test::With;
using testing_support::GameTestApp;

// A missing object or text comes back as a marker holding the path, so a failed comparison shows
// which path was wrong instead of crashing on null.
std::string TextOf(GameTestApp& app, const std::string& path) {
    engine::GameObject* object = app.Find(path);
    auto* text = object != nullptr ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text != nullptr ? text->text() : std::string("<missing " + path + ">");
}

// One row of the style table. The name ends up in the test's name, where GoogleTest accepts only
// letters, digits and underscores.
struct EndCase {
    const char* name;
    Overrides overrides;
    bool paysGold;
};

// Keeps no state: each test builds its own app from the parameter, so flags and player data are
// not carried between styles.
class LevelEndStyles : public ::testing::TestWithParam<EndCase> {};

// Every style finishes its level and goes on; only the level-gift screen pays the level's gold,
// and it pays it once however often next is tapped.
TEST_P(LevelEndStyles, WinGoesOnAndPaysTheLevelGoldOnce) {
    GameTestApp app(With(GetParam().overrides));
    ASSERT_TRUE(WinLevel(app, 6));
    // Read after the win and before next is tapped, so the later difference is exactly what next
    // paid.
    const std::int64_t before = app.Player().money;
    engine::Button* next = nullptr;
    // The lambda also stores the button it finds, so once the wait succeeds next is known not to
    // be null.
    ASSERT_TRUE(app.WaitUntil([&] { return (next = app.UI().LevelEndNextButton()) != nullptr; }));
    engine::GameObject* nextObject = next->gameObject();
    // The amount is drawn at random within a range, so it is read from the screen before the tap
    // and compared with the payout afterwards.
    const std::int64_t pay = app.UI().gameOverGroup.Get()->moneyLevelGift;
    ASSERT_TRUE(app.TapObject(*nextObject));
    next->Click();  // a second press on the same button, as a fast double tap would
    app.Frames(120);
    // Exactly one level further: a second press that counted would give 8.
    EXPECT_EQ(app.Player().level, 7);
    EXPECT_FALSE(app.UI().IsLevelEndShowing());
    if (GetParam().paysGold) {
        // The level's gold lies between 15 and 29.
        EXPECT_GE(pay, 15);
        EXPECT_LT(pay, 30);
        EXPECT_EQ(app.Player().money, before + pay);
    } else {
        EXPECT_EQ(app.Player().money, before);
    }
    // The payout must also have reached the store, or a restart would lose it.
    EXPECT_EQ(app.StoredRecord().money, app.Player().money);
}

// Paused or quit on the level end of a won level, the saved record counts the win as next would:
// the next start does not replay it. The record in memory is left for next, which counts it once.
TEST_P(LevelEndStyles, PauseOrQuitOnTheLevelEndKeepsTheWinInTheSave) {
    // Each round builds its own app, so the quit round does not see the record saved by the pause
    // round.
    for (const bool isQuit : {false, true}) {
        SCOPED_TRACE(isQuit ? "quit" : "pause");
        GameTestApp app(With(GetParam().overrides));
        ASSERT_TRUE(WinLevel(app, 6));
        ASSERT_TRUE(app.WaitUntil([&] { return app.UI().LevelEndNextButton() != nullptr; }));
        const std::int64_t before = app.Player().money;
        const std::int64_t pay = GetParam().paysGold ? app.UI().gameOverGroup.Get()->moneyLevelGift : 0;
        // Set by hand so that there is something to clear: the saved record must have dropped the
        // extra tube along with counting the win.
        app.Player().isAddOneTube = true;
        // liveData is optional, so it may have to be created before its flag can be set.
        if (!app.Player().liveData) {
            app.Player().liveData.emplace();
        }
        app.Player().liveData->isIngame = true;  // as the level's start left it with lives on
        if (isQuit) {
            app.engine().Quit();
        } else {
            app.engine().Pause(true);
        }
        // Decoded from the store while the live record stays as it is, which lets the two be
        // compared: level 7 saved, level 6 in memory.
        const Orlix::PlayerSecret stored = app.StoredRecord();
        EXPECT_EQ(stored.level, 7);
        EXPECT_FALSE(stored.isAddOneTube);
        ASSERT_TRUE(stored.liveData.has_value());
        EXPECT_FALSE(stored.liveData->isIngame) << "no life is charged for a won level";
        EXPECT_EQ(stored.money, before + pay);
        EXPECT_EQ(app.Player().level, 6) << "the level flow still waits for next";
        // There is nothing to resume after a quit, so the remaining checks are for the pause round
        // alone.
        if (isQuit) {
            continue;
        }
        app.engine().Pause(false);
        ASSERT_TRUE(TapNext(app));
        app.Frames(2);
        EXPECT_EQ(app.Player().level, 7);
        // The pause already saved the pay, and next now adds it to the live record. The sum must
        // hold it once, not twice.
        EXPECT_EQ(app.Player().money, before + pay);
        EXPECT_EQ(app.StoredRecord().level, 7);
    }
}

// Paused in the middle of a level, the save is the record as it stands.
TEST(LevelEndScenario, PauseDuringALevelSavesItUnwon) {
    GameTestApp app;
    // The board is dealt but no pour is made, so the level is still open when the pause saves it.
    // A counter of 7 would mean that an unfinished level was counted as won.
    app.Deal(screens_test::OnePourBoard(), 6);
    app.engine().Pause(true);
    EXPECT_EQ(app.StoredRecord().level, 6);
}

// Runs each test of the fixture once per row. The generator uses the row's name in place of a
// number, so a failure tells which style broke.
INSTANTIATE_TEST_SUITE_P(
    Styles, LevelEndStyles,
    ::testing::Values(
        EndCase{"GiftVersion1", {{"isHaveLevelGift", "true"}, {"gameOverScreenVersion", "1"}}, true},
        EndCase{"GiftVersion2", {{"isHaveLevelGift", "true"}, {"gameOverScreenVersion", "2"}}, true},
        EndCase{"Older", {{"isHaveLevelGift", "false"}}, false},
        EndCase{"OlderSortWater", {{"isHaveLevelGift", "false"}, {"isPeltoWinScreen", "true"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelEndScenario, SortWaterLookShowsNextOnlyAfterItsTitleEffect) {
    GameTestApp app(With({{"isHaveLevelGift", "false"}, {"isPeltoWinScreen", "true"}}));
    ASSERT_TRUE(WinLevel(app, 3));
    engine::GameObject* next = app.Find("UICanvas/GameOverGroupNew/NextBtn");
    ASSERT_NE(next, nullptr);
    // After 48 frames the button must still be hidden. It has to come up later, though, or TapNext
    // below could not move the level on from 3 to 4.
    app.RunSeconds(0.8f);
    EXPECT_FALSE(next->activeSelf());
    ASSERT_TRUE(TapNext(app));
    EXPECT_EQ(app.Player().level, 4);
}

TEST(LevelEndScenario, TitleCarriesTheNumberThePlayScreenShowed) {
    GameTestApp app(With({{"isHaveLevelGift", "true"}}));
    ASSERT_TRUE(WinLevel(app, 0));
    // The title counts from one while the record counts from zero, so winning level 0 reads as
    // LEVEL 1.
    EXPECT_EQ(TextOf(app, "UICanvas/GroupGameOver/TextLevel"), "LEVEL 1 FINISHED!");
    const std::string cheer =
        TextOf(app, "UICanvas/GroupGameOver/GroupGameOverWinLose/Rectangle1/TextWinLost");
    const auto& cheers = Orlix::GroupGameOver::TextWinBonus;
    // The cheer is one of several, so the test asks only that it comes from the list.
    EXPECT_NE(std::find(cheers.begin(), cheers.end(), cheer), cheers.end()) << cheer;
    ASSERT_TRUE(TapNext(app));
    EXPECT_EQ(app.Player().level, 1);
}

TEST(LevelEndScenario, GiftBarFillsLevelByLevelAndOffersTheGiftOnceWhenFull) {
    GameTestApp app(With({{"isHaveLevelGift", "true"}, {"gameOverScreenVersion", "2"}}));
    // No rating question over the level ends of this run.
    app.Player().haveAlreadyRate = true;
    float last = 0.0f;
    int offered = 0;
    // Ten wins are more than enough. Each adds between 0.15 and 0.25, so a bar starting empty is
    // full after four wins at the earliest and seven at the latest. The loop ends with the first
    // offer.
    for (int level = 4; level < 14 && offered == 0; ++level) {
        ASSERT_TRUE(WinLevel(app, level));
        // Read right after the win, because the offer check below depends on the record having
        // been emptied by then.
        const float progress = app.Player().giftProgressValue;
        engine::GameObject* gift = app.Find(screens_test::kGiftButton);
        engine::GameObject* tapArea =
            app.Find(std::string(screens_test::kGiftNext) + "/ImageClickFullScreen");
        if (gift->activeSelf()) {
            ++offered;
            // Emptied the moment it is offered; version 2 then continues only from its own button.
            EXPECT_EQ(progress, 0.0f);
            EXPECT_FALSE(tapArea->activeSelf());
            EXPECT_EQ(TextOf(app, screens_test::kGiftNext), "Lose Gift");
        } else {
            // The gain is random, so only its bounds are checked. The small slack absorbs float
            // rounding in the subtraction.
            EXPECT_GE(progress - last, 0.15f - 1e-5f);
            EXPECT_LE(progress - last, 0.25f + 1e-5f);
            EXPECT_TRUE(tapArea->activeSelf());
            EXPECT_EQ(TextOf(app, screens_test::kGiftNext), "Tap to continue");
        }
        // Gives the percent text time to reach its final value before it is compared.
        app.RunSeconds(0.6f);
        if (!gift->activeSelf()) {
            // The figure is cut, not rounded. The tiny addition keeps a product that lands just
            // under 45 from showing as 44.
            EXPECT_EQ(TextOf(app, "UICanvas/GroupGameOver/GroupLevelGiftProgress/GiftSet/TxtPercent"),
                      std::to_string(static_cast<int>(progress * 100.0f + 1e-3f)) + "%");
        }
        // The next round measures its gain from here.
        last = progress;
        ASSERT_TRUE(TapNext(app));
    }
    EXPECT_EQ(offered, 1);
}

TEST(LevelEndScenario, NearlyFullBarCapsAtOneShowsHundredAndTheGiftGivesANewSkin) {
    GameTestApp app(With({{"isHaveLevelGift", "true"}, {"gameOverScreenVersion", "1"}}));
    // Even the smallest gain of 0.15 takes this past the end, to 1.10, so the cap has to act.
    app.Player().giftProgressValue = 0.95f;
    ASSERT_TRUE(WinLevel(app, 5));
    app.RunSeconds(0.6f);
    // The screen shows the full bar while the record is already back at zero, so the two must not
    // be read from the same value.
    EXPECT_EQ(TextOf(app, "UICanvas/GroupGameOver/GroupLevelGiftProgress/GiftSet/TxtPercent"), "100%");
    EXPECT_EQ(app.Player().giftProgressValue, 0.0f);
    // The list is optional and may not exist yet; that counts as none owned.
    const std::size_t owned = app.Player().unlockedTube ? app.Player().unlockedTube->size() : 0;
    // Has to exist before the gift is tapped, as it is expected to hold the event which that tap
    // sends.
    screens_test::PushRecorder pushed;
    // The rating question would otherwise take the tap meant for the gift button.
    DeclineRating(app);
    ASSERT_TRUE(app.TapObject(*app.Find(screens_test::kGiftButton)));
    ASSERT_TRUE(app.Player().unlockedTube.has_value());
    // A missing list is expected to start with one skin and then gain the one won, so 0 becomes 2,
    // while 3 owned would become 4.
    EXPECT_EQ(app.Player().unlockedTube->size(), std::max<std::size_t>(owned, 1) + 1);
    EXPECT_FALSE(app.Find(screens_test::kGiftButton)->activeSelf());
    engine::GameObject* won = app.Find("UICanvas/GroupGameOver/GroupLevelGiftProgress/TubeImg");
    EXPECT_TRUE(won->activeSelf());
    // The bar shows the skin won (handed over by its shop place, which differs from its id).
    const int skin = app.Player().currentTubeType;
    // The check below can only tell a shop place from a skin id when the two numbers differ, so
    // that is required first.
    ASSERT_NE(ShopCatalog::GetTubeShopIndex(skin), skin);
    const Orlix::TubeImage* picture = won->GetComponentInChildren<Orlix::TubeImage>(true);
    ASSERT_TRUE(picture != nullptr && picture->tube != nullptr);
    EXPECT_EQ(picture->tube->sprite(), Orlix::TubeImage::GetTubeSkin(skin).GetTubeInfo(4, false).skin.sprite);
    EXPECT_NE(std::find(pushed.names.begin(), pushed.names.end(), "show_reward_ad_gift_box"),
              pushed.names.end());
}

// Every level-end screen is written in the player's language and follows a change of it.
TEST(LevelEndScenario, ScreensSpeakThePlayersLanguageAndFollowAChange) {
    // One row per screen, with the starting bar value, where its texts are and which term the next
    // button must show.
    struct Case {
        const char* name;
        Overrides overrides;
        float progress;
        const char* title;  // the title's path below the canvas, or null
        const char* next;   // the next button's path
        const char* nextTerm;
    };
    // A bar starting at 0.2 stays below full after one win, at most 0.45, so next keeps its usual
    // label. One starting at 1.0 brings up the gift, and the label changes to the one that gives
    // it up.
    const Case cases[] = {
        {"gift v1",
         {{"isHaveLevelGift", "true"}, {"gameOverScreenVersion", "1"}},
         0.2f,
         "GroupGameOver/TextLevel",
         "GroupGameOver/ButtonGroup/ButtonNext",
         "Next"},
        {"gift v2, full",
         {{"isHaveLevelGift", "true"}, {"gameOverScreenVersion", "2"}},
         1.0f,
         "GroupGameOver/TextLevel",
         "GroupGameOver/ButtonGroup/ButtonNext",
         "Lose Gift"},
        {"older", {{"isHaveLevelGift", "false"}}, 0.0f, nullptr, "GameOverGroupOld/NextBtn", "Next"},
        {"sort water",
         {{"isHaveLevelGift", "false"}, {"isPeltoWinScreen", "true"}},
         0.0f,
         nullptr,
         "GameOverGroupNew/NextBtn",
         "Next"},
    };
    using Orlix::LocalizationWrapper;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameTestApp::Options options = With(c.overrides);
        options.deviceLanguage = platform::SystemLanguage::Japanese;
        GameTestApp app(options);
        // Without this the later comparisons could agree in some other language and prove nothing.
        ASSERT_EQ(LocalizationWrapper::CurrentLanguage(), "Japanese");
        app.Player().giftProgressValue = c.progress;
        ASSERT_TRUE(WinLevel(app, 11));
        // Long enough for a next button that appears only after an effect.
        app.RunSeconds(2.5f);
        const std::string canvas = "UICanvas/";
        // The expected texts come from the translation table for the language in force, so the
        // table can be reworded without touching this test.
        const auto expectIn = [&](const std::string& language) {
            SCOPED_TRACE(language);
            EXPECT_EQ(TextOf(app, canvas + c.next), LocalizationWrapper::GetTranslation(c.nextTerm));
            if (c.title != nullptr) {
                std::string title = LocalizationWrapper::GetTranslation("LEVEL {0} FINISHED!");
                // Replaces the three characters of the placeholder with 12, as level counter 11 is
                // shown counted from one.
                title.replace(title.find("{0}"), 3, "12");
                EXPECT_EQ(TextOf(app, canvas + c.title), title);
            }
        };
        expectIn("Japanese");
        // The shown text must differ from the bare term. Otherwise a screen that translates
        // nothing would pass when the table hands the term back.
        ASSERT_NE(TextOf(app, canvas + c.next), c.nextTerm);
        LocalizationWrapper::ChangeLanguage("Korean");
        // The screen is already open, so its texts have to be refreshed in place; no new level end
        // is built between the two checks.
        LocalizationWrapper::LocalizeAll(true);
        expectIn("Korean");
    }
}

TEST(LevelEndScenario, GiftWithEverySkinOwnedPaysTenTimesTheGold) {
    GameTestApp app(With({{"isHaveLevelGift", "true"}, {"gameOverScreenVersion", "1"}}));
    std::vector<int> all;
    // Ids 0 to 63 cover more than the 23 skins in the catalogue, so none is left to win.
    for (int i = 0; i < 64; ++i) {
        all.push_back(i);
    }
    app.Player().unlockedTube = all;
    // Already full, so this very win offers the gift.
    app.Player().giftProgressValue = 1.0f;
    ASSERT_TRUE(WinLevel(app, 5));
    EXPECT_EQ(TextOf(app, screens_test::kGiftButton), "x10 Gold");
    // Taken before the gift is tapped, since the tap changes this same field to ten times its
    // value.
    const std::int64_t level = app.UI().gameOverGroup.Get()->moneyLevelGift;
    const std::int64_t before = app.Player().money;
    ASSERT_TRUE(app.WaitUntil([&] { return app.UI().LevelEndNextButton() != nullptr; }));
    DeclineRating(app);
    ASSERT_TRUE(app.TapObject(*app.Find(screens_test::kGiftButton)));
    // The tap raises only the amount on the screen; the player gets it through next.
    EXPECT_EQ(app.UI().gameOverGroup.Get()->moneyLevelGift, level * 10);
    ASSERT_TRUE(TapNext(app));
    app.RunSeconds(2.0f);
    // Ten times in all, not ten times on top of the normal pay: 20 gold becomes 200, not 220.
    EXPECT_EQ(app.Player().money, before + level * 10);
}

TEST(LevelEndScenario, WithoutTheNewShopTabNoLevelGoldIsDrawn) {
    GameTestApp app(With({{"isHaveLevelGift", "true"}, {"isHaveNewShopTab", "false"}}));
    ASSERT_TRUE(WinLevel(app, 5));
    // The level gift flag is on, but with the shop tab off the amount stays at 0 and the label is
    // hidden.
    EXPECT_EQ(app.UI().gameOverGroup.Get()->moneyLevelGift, 0);
    EXPECT_FALSE(app.Find("UICanvas/GroupGameOver/GroupLevelGiftProgress/Gold/TextMoney")->activeSelf());
    ASSERT_TRUE(TapNext(app));
    app.RunSeconds(1.0f);
    // A first run starts with no gold, so any payout at all would show here.
    EXPECT_EQ(app.Player().money, 0);
}

}  // namespace
