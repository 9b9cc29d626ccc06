// The settings, rating, preview, bonus-offer and quit-bonus popups played by taps in the real scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "tests/ui/ScreensTestSupport.h"
#include "ui/GamePopups.h"

using namespace Orlix;

namespace {

using screens_test::TapNext;
using screens_test::WinLevel;
using screens_test::With;
using testing_support::GameTestApp;

// kPopups already ends in a slash, so the popup's name is appended directly; child paths add their
// own slash.
const std::string kSettings = std::string(screens_test::kPopups) + "PopupSetting";

// The first level hides the play screen behind its title, so the settings are opened on a later one.
void OpenSettings(GameTestApp& app) {
    app.Deal(screens_test::OnePourBoard(), 5);
    // ASSERT_TRUE needs a void function and, on failure, returns from this helper only: the
    // calling test carries on and has to check for itself that the popup is open.
    ASSERT_TRUE(app.Settle());
    app.Tap("GamePlayCanvas/GamePlayUIGroup/SettingBtn");
}

TEST(SettingsPopup, SoundTogglesTwiceAndPushesEachNewState) {
    GameTestApp app(With({}));
    OpenSettings(app);
    ASSERT_TRUE(app.Find(kSettings)->activeSelf());
    // The starting state is read rather than assumed, so the test holds whether sound begins on or
    // off. The cross marks sound as off, so it always shows the opposite of isSoundOn.
    const bool wasOn = app.Player().isSoundOn;
    engine::GameObject* cross = app.Find(kSettings + "/ButtonSound/Cancel");
    EXPECT_EQ(cross->activeSelf(), !wasOn);
    // Created once the popup is open, so names holds just what the two taps push.
    screens_test::PushRecorder pushed;
    app.Tap(kSettings + "/ButtonSound");
    EXPECT_EQ(app.Player().isSoundOn, !wasOn);
    EXPECT_EQ(cross->activeSelf(), wasOn);
    app.Tap(kSettings + "/ButtonSound");
    EXPECT_EQ(app.Player().isSoundOn, wasOn);
    // With sound on at the start, the first tap pushes the off event and the second the on event;
    // otherwise the order is reversed. Comparing the whole vector also fails on a repeated or
    // extra event.
    const std::vector<std::string> expected =
        wasOn ? std::vector<std::string>{"setting_sound_off", "setting_sound_on"}
              : std::vector<std::string>{"setting_sound_on", "setting_sound_off"};
    EXPECT_EQ(pushed.names, expected);
}

// The second OpenSettings deals a board again while the override still asks for vibration on. If
// the default were applied at that point too, the choice made by the tap would be lost and the
// last check would fail.
TEST(SettingsPopup, SoundAndVibrationDefaultsApplyOnceAtTheFirstStart) {
    GameTestApp app(With({{"isSoundDefaultOn", "true"}, {"isHapticFeedbackDefaultOn", "true"}}));
    EXPECT_TRUE(app.Player().isSetSoundDefault);
    EXPECT_TRUE(app.Player().isSoundOn);
    EXPECT_TRUE(app.Player().isHapticFeedback);
    OpenSettings(app);
    app.Tap(kSettings + "/ButtonVibrate");
    EXPECT_FALSE(app.Player().isHapticFeedback);
    EXPECT_TRUE(app.Find(kSettings + "/ButtonVibrate/Cancel")->activeSelf());
    // Closing and opening again keeps the player's choice.
    app.Tap(kSettings + "/BtnClose");
    OpenSettings(app);
    EXPECT_FALSE(app.Player().isHapticFeedback);
}

TEST(SettingsPopup, LinksHandOverToTheirPopups) {
    struct Link {
        const char* button;
        const char* opens;
    };
    for (const Link link : {Link{"ButtonShop", "PopupShopTab"}, Link{"ButtonLanguage", "PopupLanguage"},
                            Link{"ButtonGiftCode", "PopupGiftCode"}}) {
        // Each link gets a fresh app, so a popup opened by one cannot hide or cover what the next
        // one taps.
        GameTestApp app;
        OpenSettings(app);
        app.Tap(kSettings + "/" + link.button);
        EXPECT_FALSE(app.Find(kSettings)->activeSelf()) << link.button;
        EXPECT_TRUE(app.Find(std::string(screens_test::kPopups) + link.opens)->activeSelf()) << link.button;
    }
}

TEST(RatingPopup, ScheduleFollowsTheLevelNumberBonusLevelsAndAnEarlierRating) {
    struct Case {
        int levelUser;
        bool inBonus;
        bool rated;
        bool due;
    };
    // With both flags clear, 3 and 6 are due while 4 and 1 are not. Level 9 is refused twice, once
    // for the bonus flag alone and once for the earlier rating alone, so each flag is shown to be
    // enough by itself.
    for (const Case c :
         {Case{3, false, false, true}, Case{6, false, false, true}, Case{4, false, false, false},
          Case{9, true, false, false}, Case{9, false, true, false}, Case{1, false, false, false}}) {
        EXPECT_EQ(PopupRating::IsRatingDue(c.levelUser, c.inBonus, c.rated), c.due) << c.levelUser;
    }
}

TEST(RatingPopup, DeclinedAtThreeComesBackAtSixAndNeverAfterRating) {
    GameTestApp app(With({{"isHaveLevelGift", "false"}}));
    const std::string rating = std::string(screens_test::kPopups) + "PopupRating";
    // WinLevel takes the level counter, which is one below the number the schedule uses: counter 2
    // is level 3, 5 is level 6 and 8 is level 9.
    ASSERT_TRUE(WinLevel(app, 2));
    ASSERT_TRUE(app.Find(rating)->activeSelf());
    app.Tap(rating + "/ButtonNoThank");
    EXPECT_FALSE(app.Find(rating)->activeSelf());
    ASSERT_TRUE(TapNext(app));
    // Counters 3 and 4 are levels 4 and 5, where a declined rating has to stay hidden.
    for (int level : {3, 4}) {
        ASSERT_TRUE(WinLevel(app, level));
        EXPECT_FALSE(app.Find(rating)->activeSelf()) << level;
        ASSERT_TRUE(TapNext(app));
    }
    ASSERT_TRUE(WinLevel(app, 5));
    ASSERT_TRUE(app.Find(rating)->activeSelf());
    // Starts recording after the win, so the events of the level end stay out of the comparison.
    screens_test::PushRecorder pushed;
    app.Tap(rating + "/ButtonRate");
    EXPECT_TRUE(app.Player().haveAlreadyRate);
    EXPECT_EQ(pushed.names, std::vector<std::string>{"popup_rating_click_love_it"});
    ASSERT_TRUE(TapNext(app));
    // Level 9 continues the 3, 6 rhythm, so the popup staying hidden here comes from
    // haveAlreadyRate and not from the level number.
    ASSERT_TRUE(WinLevel(app, 8));
    EXPECT_FALSE(app.Find(rating)->activeSelf());
}

TEST(LevelPreviewPopup, CarriesTheNextNumberAndLiftsTheTopBarWhileShown) {
    GameTestApp app(With({{"isHaveLive", "true"}}));
    app.Deal(screens_test::OnePourBoard(), 4);
    PopupLevelPreview* preview = app.UI().GetPopup<PopupLevelPreview>();
    ASSERT_TRUE(preview->gameObject()->activeSelf());
    // The board was dealt with counter 4, and the title shows the counter plus one.
    EXPECT_EQ(preview->txtTitle.Get()->text(), "LEVEL 5");
    engine::GameObject* bar = app.UI().topBar.Get();
    // Later siblings are drawn on top, so a higher index than the popup group puts the bar above
    // the preview. Starting the level has to move it back below, or it would cover other popups
    // too.
    EXPECT_GT(bar->GetSiblingIndex(), app.UI().groupPopup.Get()->GetSiblingIndex());
    app.Tap(std::string(screens_test::kPopups) + "PopupLevelPreview/BtnStart");
    EXPECT_FALSE(preview->gameObject()->activeSelf());
    EXPECT_LT(bar->GetSiblingIndex(), app.UI().groupPopup.Get()->GetSiblingIndex());
}

TEST(BonusLevelPopup, SkipAppearsAfterOneSecondOfRealTimeEvenWithTheGameClockStopped) {
    GameTestApp app(With({{"isHaveBonusLevel", "true"}, {"isHaveBonusLevelWatchAds", "true"}}));
    PopupBonusLevel* popup = app.UI().GetPopup<PopupBonusLevel>();
    // A delay measured in game time would never end at scale zero, so the button can appear only
    // if the popup counts real time.
    engine::Time::SetTimeScale(0.0f);
    popup->Show();
    EXPECT_TRUE(popup->adsIcon.Get()->activeSelf());
    engine::GameObject* skip = popup->btnSkip.Get()->gameObject();
    app.Frames(54);  // 0.9 s
    EXPECT_FALSE(skip->activeSelf());
    // 54 and 8 frames make 62, about 1.03 s at 60 frames a second, just past the limit.
    app.Frames(8);
    EXPECT_TRUE(skip->activeSelf());
    // Opening again hides it for another second.
    popup->Show();
    EXPECT_FALSE(skip->activeSelf());
    // The scale is set through a static call and not on app, so it is put back for whatever runs
    // next. The checks above are EXPECTs, which let a failing test still reach this line.
    engine::Time::SetTimeScale(1.0f);
}

TEST(QuitBonusPopup, BackButtonOffersQuitAndQuittingStartsTheNextNormalLevel) {
    GameTestApp app(With({{"isHaveBonusLevel", "true"}, {"isBonusLevelHaveBackBtn", "true"}}));
    // Both flags are set before the deal, so the board comes up as a bonus level with the back
    // button in place of the settings button. The extra tube is there so that the checks after
    // quitting can see it cleared.
    app.Player().isInBonusLevel = true;
    app.Player().isAddOneTube = true;
    app.Deal(screens_test::OnePourBoard(), 5);
    ASSERT_TRUE(app.Find("GamePlayCanvas/GamePlayUIGroup/BtnBackBonusLevel")->activeSelf());
    EXPECT_FALSE(app.Find("GamePlayCanvas/GamePlayUIGroup/SettingBtn")->activeSelf());
    app.Tap("GamePlayCanvas/GamePlayUIGroup/BtnBackBonusLevel");
    const std::string quit = std::string(screens_test::kPopups) + "PopupQuitBonusLevel";
    ASSERT_TRUE(app.Find(quit)->activeSelf());
    screens_test::PushRecorder pushed;
    app.Tap(quit + "/BtnQuit");
    EXPECT_FALSE(app.Find(quit)->activeSelf());
    EXPECT_FALSE(app.Player().isInBonusLevel);
    EXPECT_FALSE(app.Player().isAddOneTube);
    EXPECT_EQ(app.Player().minorTubeSize, 0);
    EXPECT_FALSE(app.Find("GamePlayCanvas/GamePlayUIGroup/BtnBackBonusLevel")->activeSelf());
    // Only the first push is compared, which leaves room for events pushed by the start of the
    // next level.
    EXPECT_EQ(pushed.names.front(), "btn_bonus_level_quit");
}

}  // namespace

namespace {

// With the flag, the backdrop replaces the play group and the top bar while the shop is open;
// without it, opening the shop changes none of the three. Leaving the shop has to give the same
// result in both cases: backdrop off, play group on.
TEST(UIGroupThemeBackdrop, ShowsInTheShopOnlyWithItsFlag) {
    for (const bool flag : {false, true}) {
        GameTestApp app(With({{"isShowThemeInShopTopBar", flag ? "true" : "false"}}));
        app.Deal(screens_test::OnePourBoard(), 5);
        app.UI().SetActiveBackgroundThemeInShop(true);
        EXPECT_EQ(app.UI().backgroundTheme.Get()->gameObject()->activeSelf(), flag);
        EXPECT_EQ(app.UI().gamePlayUIGroup.Get()->gameObject()->activeSelf(), !flag);
        EXPECT_EQ(app.UI().topBar.Get()->activeSelf(), !flag);
        app.UI().SetActiveBackgroundThemeInShop(false);
        EXPECT_FALSE(app.UI().backgroundTheme.Get()->gameObject()->activeSelf());
        EXPECT_TRUE(app.UI().gamePlayUIGroup.Get()->gameObject()->activeSelf());
    }
}

}  // namespace
