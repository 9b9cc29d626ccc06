/*
 * Checks the player record's rules: defaults, repairs at start, gameplay counters, and the form it
 * is stored in. The fixture fixes the clock and time zone and supplies a fake host. A typical test
 * takes a record from Fresh(), sets host flags or moves the clock, calls record methods, then
 * reads back the fields or what the host noted. The record methods take no host argument, so a
 * flag or time changed midway affects the calls that follow. The last tests send records through
 * the secure store and back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include "platform/MemorySettingsStore.h"
#include "player/JsonModule.h"
#include "player/PlayerSecret.h"
#include "player/SecurePlayerPrefsModule.h"
#include "tests/player/FakePlayerSecretHost.h"

using namespace Orlix;

using Orlix::PlayerSecret;
using platform::DateTime;
using platform::SystemLanguage;

namespace {

class PlayerSecretTest : public ::testing::Test {
protected:
    // The zone is UTC+2 in July under this rule, so tests about the local day do not depend on the
    // machine's own setting. The members are already built when this body runs, so now and host
    // can be used here.
    PlayerSecretTest() {
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
        platform::SetFixedNow(now);
        // These rows decide which hint entries a fresh record receives and in what order. The
        // default check and the stored JSON text below both expect exactly Undo, Hint, AddTube.
        host.hintRows = {HintSkillType::Undo, HintSkillType::Hint, HintSkillType::AddTube};
    }
    ~PlayerSecretTest() override {
        // The fixed time and TZ belong to the whole process, so they are undone here; otherwise
        // later tests in the same binary would inherit them.
        platform::SetFixedNow(std::nullopt);
        ::unsetenv("TZ");
        ::tzset();
    }

    // Construction alone leaves parts such as liveData unset. AfterInit fills them, so tests that
    // dereference those optionals start from here.
    static PlayerSecret Fresh() {
        PlayerSecret record;
        record.AfterInit();
        return record;
    }

    DateTime now = *DateTime::FromCivil(2026, 7, 14, 18, 30, 0);
    FakePlayerSecretHost host;
};

}  // namespace

TEST_F(PlayerSecretTest, FreshRecordAfterInitIsANewPlayer) {
    const PlayerSecret record = Fresh();
    // The stored level counts from 0, while LevelName and levelUser count from 1, so level 0 shows
    // as 1.
    EXPECT_EQ(record.level, 0);
    EXPECT_EQ(record.LevelName(), 1);
    EXPECT_EQ(record.levelUser(), 1);
    EXPECT_EQ(record.money, 0);
    EXPECT_EQ(record.currentThemeType, ThemeType::NightV1);
    EXPECT_EQ(record.unlockedTheme, std::vector<ThemeType>{ThemeType::NightV1});
    EXPECT_EQ(record.unlockedBall, std::vector<int>{0});
    EXPECT_EQ(record.unlockedTube, std::vector<int>{0});
    // This demands a list that is present but empty: an optional without a value would not equal
    // an empty vector.
    EXPECT_EQ(record.levelShowRate, std::vector<int>{});
    ASSERT_TRUE(record.listHintSkill);
    EXPECT_EQ(*record.listHintSkill,
              (std::vector<HintSkillData>{
                  {HintSkillType::Undo, 0}, {HintSkillType::Hint, 0}, {HintSkillType::AddTube, 0}}));
    ASSERT_TRUE(record.liveData);
    EXPECT_EQ(record.liveData->liveAmount, 10);
    EXPECT_FALSE(record.liveData->isInfinite);
    EXPECT_FALSE(record.liveData->isIngame);
    EXPECT_TRUE(record.liveData->countDownLive.isCountLoop);
    EXPECT_FALSE(record.liveData->countDownInfinite.isCountLoop);
    EXPECT_FALSE(record.currentLanguage);
    EXPECT_TRUE(record.currentInterShowDate.IsZero());
    // level and highestLevel are both 0 here, so no level counts as a first play yet.
    EXPECT_FALSE(record.IsPlayLevelFirstTime());
}

TEST_F(PlayerSecretTest, AfterInitRepairsWhatIsMissingAndKeepsWhatIsThere) {
    PlayerSecret stored;
    // Only the missing theme is replaced, by NightV1. The unlocked list exists, so it stays as it
    // is even though it lacks the theme now in use.
    stored.currentThemeType = ThemeType::None;
    stored.unlockedTheme = std::vector<ThemeType>{ThemeType::Candy};
    stored.listHintSkill = std::vector<HintSkillData>{{HintSkillType::Hint, 3}};
    stored.AfterInit();
    EXPECT_EQ(stored.currentThemeType, ThemeType::NightV1);
    EXPECT_EQ(stored.unlockedTheme, std::vector<ThemeType>{ThemeType::Candy});  // not "fixed" to hold it
    EXPECT_EQ(stored.listHintSkill->size(), 1u);                                // rows it lacks are not added

    // With no unlocked list stored, the new list is seeded from the current theme, City, rather
    // than from the default NightV1.
    PlayerSecret city;
    city.currentThemeType = ThemeType::City;
    city.AfterInit();
    EXPECT_EQ(city.unlockedTheme, std::vector<ThemeType>{ThemeType::City});
}

TEST_F(PlayerSecretTest, QuittingInALevelCostsALifeAtTheNextStartUnlessInfinite) {
    PlayerSecret record = Fresh();
    // An isIngame flag still set when AfterInit runs means the last session ended inside a level.
    // Starting from full lives shows both effects: one life goes, and the refill countdown begins,
    // ending 600 seconds after 18:30, at 18:40.
    record.liveData->liveAmount = host.lives.maxLive;
    record.liveData->isIngame = true;
    record.AfterInit();
    EXPECT_EQ(record.liveData->liveAmount, host.lives.maxLive - 1);
    EXPECT_FALSE(record.liveData->isIngame);
    EXPECT_EQ(record.liveData->countDownLive.timeDone, now.AddSeconds(600));  // the refill started

    PlayerSecret infinite = Fresh();
    infinite.liveData->liveAmount = 3;
    infinite.liveData->isInfinite = true;
    infinite.liveData->isIngame = true;
    // The refill time lies ahead, so the 3 lives expected below are not blurred by one gained
    // through waiting.
    infinite.liveData->countDownLive.timeDone = now.AddSeconds(100);
    infinite.AfterInit();
    EXPECT_EQ(infinite.liveData->liveAmount, 3);
    // With infinite lives the charge is skipped as a whole: the flag is not cleared either.
    EXPECT_TRUE(infinite.liveData->isIngame);
}

TEST_F(PlayerSecretTest, LevelFirstTimeGiftProgressAndMinorTubeSize) {
    PlayerSecret record = Fresh();
    record.level = 1;
    EXPECT_TRUE(record.IsPlayLevelFirstTime());
    record.SetHighestLevel();
    EXPECT_FALSE(record.IsPlayLevelFirstTime());

    // Three steps of 0.4 would add up to 1.2, so the exact 1.0 below shows that progress is capped
    // when it is added.
    for (int i = 0; i < 3; ++i) {
        record.AddGiftProgressValue(0.4f);
    }
    EXPECT_EQ(record.giftProgressValue, 1.0f);
    record.ResetGiftProgress();
    EXPECT_EQ(record.giftProgressValue, 0.0f);

    // Each row is start, amount added, expected size. Results are held within 1 to 4: 4 + 1 gives
    // 4, 2 - 5 gives 1, and even 0 + 0 is raised to 1.
    const std::vector<std::tuple<int, int, int>> sizes = {
        {0, 1, 1}, {4, 1, 4}, {0, 0, 1}, {2, -5, 1}, {3, 1, 4}};
    for (const auto& [from, add, expected] : sizes) {
        record.minorTubeSize = from;
        record.AddMinorTubeSize(add);
        EXPECT_EQ(record.minorTubeSize, expected) << from << " + " << add;
    }
}

TEST_F(PlayerSecretTest, FreeMinorTubeGrantIsFixedOnceAndOnlyWithTheFeature) {
    PlayerSecret record = Fresh();
    record.SetMinorFreeAddTube(true);  // feature off: nothing
    EXPECT_EQ(record.freeMinorAddTube, 0);
    EXPECT_FALSE(record.isSetupFreeMinorAddTube);

    host.flags.isHaveMinorTube = true;
    // With the feature on, false grants nothing and leaves the choice open. The first true grants
    // 2 and closes it, so the false after that cannot take the grant back.
    record.SetMinorFreeAddTube(false);
    EXPECT_EQ(record.freeMinorAddTube, 0);
    EXPECT_FALSE(record.isSetupFreeMinorAddTube);  // still open
    record.SetMinorFreeAddTube(true);
    EXPECT_EQ(record.freeMinorAddTube, 2);
    EXPECT_TRUE(record.isSetupFreeMinorAddTube);
    record.SetMinorFreeAddTube(false);
    EXPECT_EQ(record.freeMinorAddTube, 2);

    record.isAddOneTube = true;
    record.SetFirstTimeOpenMinorTube();
    EXPECT_TRUE(record.isFirstTimeOpenMinorTube);
    EXPECT_EQ(record.minorTubeSize, 4);
    // The size is lowered by hand to show that a second opening does not fill it to 4 again;
    // isFirstTimeOpenMinorTube already records the first one.
    record.minorTubeSize = 1;
    record.SetFirstTimeOpenMinorTube();
    EXPECT_EQ(record.minorTubeSize, 1);
}

TEST_F(PlayerSecretTest, InterstitialCountStartsOverOnANewLocalDay) {
    PlayerSecret record = Fresh();
    record.IncreaseNumberInterShow(2);
    EXPECT_EQ(record.GetNumberInterShow(), 2);
    // The stored date is midnight of the local day. The time of day is dropped, so comparing dates
    // is enough to notice a new day.
    EXPECT_EQ(record.currentInterShowDate, *DateTime::FromCivil(2026, 7, 14));
    platform::SetFixedNow(*DateTime::FromCivil(2026, 7, 14, 23, 59, 59));
    EXPECT_EQ(record.GetNumberInterShow(), 2);
    // Two seconds after the previous check the local date changes. The getter itself does the
    // reset: reading the count sets it to 0 and moves the stored date on, so it is not a pure
    // read.
    platform::SetFixedNow(*DateTime::FromCivil(2026, 7, 15, 0, 0, 1));
    EXPECT_EQ(record.GetNumberInterShow(), 0);
    EXPECT_EQ(record.currentInterShowDate, *DateTime::FromCivil(2026, 7, 15));
}

TEST_F(PlayerSecretTest, SoundAndVibrationDefaultsApplyOnceEachWhileTheirFlagIsOn) {
    PlayerSecret record = Fresh();
    host.flags.isSoundDefaultOn = true;
    host.flags.isHapticFeedbackDefaultOn = false;
    record.SetDefaultSoundAndVibrate();
    EXPECT_TRUE(record.isSoundOn);
    EXPECT_FALSE(record.isHapticFeedback);
    // A default whose host flag is off is not marked as applied, so it can still take effect at a
    // later start, as the second call below shows.
    EXPECT_FALSE(record.isSetHapticDefault);

    record.SetSound();  // the player turns sound off; a later start must not turn it back on
    host.flags.isHapticFeedbackDefaultOn = true;
    record.SetDefaultSoundAndVibrate();
    EXPECT_FALSE(record.isSoundOn);
    EXPECT_TRUE(record.isHapticFeedback);

    // Haptic feedback is on for the first call and switched off before the second, so the host
    // counts one vibration.
    record.Haptic();
    record.SetHapticFeedback();
    record.Haptic();
    EXPECT_EQ(host.vibrations, 1);
}

TEST_F(PlayerSecretTest, ChangeTubeIdPicksAnUnownedSkinOrStepsAround) {
    PlayerSecret record = Fresh();
    // Four skins mean ids 0 to 3. With 0 and 2 owned, the draw picks an index into the unowned
    // list {1, 3}, not a skin id, and its upper bound 2 is exclusive.
    host.tubeSkins = 4;
    record.unlockedTube = std::vector<int>{0, 2};
    host.scripted = {1};  // second of the unowned skins {1, 3}
    record.ChangeTubeId();
    EXPECT_EQ(record.currentTubeType, 3);
    EXPECT_EQ(record.unlockedTube, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(host.draws.back(), (std::pair{0, 2}));
    record.ChangeTubeId();
    record.ChangeTubeId();  // everything owned: nothing left to give
    EXPECT_EQ(record.unlockedTube->size(), 4u);

    host.flags.isHaveNewShopTab = false;
    record.currentTubeType = 3;
    // With the shop tab off, the draw is a step of 1 to 3 around the ring of ids, never 0, so the
    // skin must change. From 3, a step of 3 gives 6, which wraps modulo 4 to 2. Nothing is
    // unlocked this way.
    host.scripted = {3};
    record.ChangeTubeId();
    EXPECT_EQ(host.draws.back(), (std::pair{1, 4}));
    EXPECT_EQ(record.currentTubeType, 2);
    EXPECT_EQ(record.unlockedTube->size(), 4u);
    // With a single skin there is no other to step to, so the current id is left alone, even
    // though 2 lies beyond that range.
    host.tubeSkins = 1;
    record.ChangeTubeId();
    EXPECT_EQ(record.currentTubeType, 2);
}

TEST_F(PlayerSecretTest, HintSkillStockAndRememberedBoard) {
    PlayerSecret record = Fresh();
    // The fresh record does have an entry for this skill, but its amount is 0, and that is not
    // enough to use it.
    EXPECT_FALSE(record.IsCanUseHintSkill(HintSkillType::Hint));
    record.AddHintSkill(HintSkillType::Hint, 3);
    record.UseHintSkill(HintSkillType::Hint);
    EXPECT_EQ(record.GetHintSkillData(HintSkillType::Hint)->amount, 2);
    EXPECT_TRUE(record.IsCanUseHintSkill(HintSkillType::Hint));
    // A skill without an entry: use does nothing, adding creates the entry.
    record.UseHintSkill(HintSkillType::Restart);
    EXPECT_EQ(record.GetHintSkillData(HintSkillType::Restart), nullptr);
    record.AddHintSkill(HintSkillType::Restart, 5);
    EXPECT_EQ(record.GetHintSkillData(HintSkillType::Restart)->amount, 5);

    record.level = 6;
    record.lastLevelHintData = LevelData{4, {TubeData{{1, 2}}}};
    record.SaveLevelHint();
    // The board is remembered under level + 1, so level 6 is saved as 7. Once level is 7 the
    // number looked for is 8, and the saved board is no longer returned.
    EXPECT_EQ(record.lastLevelHint, 7);
    EXPECT_EQ(record.GetLevelHint(), record.lastLevelHintData);
    record.level = 7;
    EXPECT_EQ(record.GetLevelHint(), std::nullopt);
}

TEST_F(PlayerSecretTest, LanguageIsKeptUnlessForcedButTheEventAlwaysFires) {
    PlayerSecret record = Fresh();
    record.SetCurLanguage(SystemLanguage::French, false);
    // A language is already set and this call is not forced, so French stays. The event is still
    // sent, which is why three calls give three events below.
    record.SetCurLanguage(SystemLanguage::German, false);
    EXPECT_EQ(record.currentLanguage, SystemLanguage::French);
    record.SetCurLanguage(SystemLanguage::Korean, true);
    EXPECT_EQ(record.currentLanguage, SystemLanguage::Korean);
    EXPECT_EQ(host.events, std::vector<std::string>(3, "GamePlay.ON_CHANGE_LANGUAGE_DONE"));
}

TEST_F(PlayerSecretTest, StoredFormOfAFreshRecord) {
    PlayerSecret record = Fresh();
    record.lastVersion = "1.2.0";
    JsonModule json;
    // The text is compared whole, so member order, number format and the computed members such as
    // LevelName, TimeShow and IsFullLive all count. Themes are written as numbers (NightV1 is 11),
    // unset optionals as null, and an unset date as year 1. Renaming or reordering a field fails
    // here.
    EXPECT_EQ(
        json.ToJson(record),
        R"({"lastVersion":"1.2.0","money":0,"level":0,"highestLevel":0,"isAddOneTube":false,)"
        R"("currentBallType":0,"currentTubeType":0,"currentThemeType":11,"unlockedBall":[0],)"
        R"("unlockedTube":[0],"unlockedTheme":[11],"haveAlreadyRate":false,"levelShowRate":[],)"
        R"("isSoundOn":false,"isHapticFeedback":false,"isSetSoundDefault":false,"isSetHapticDefault":false,)"
        R"("giftProgressValue":0.0,"listHintSkill":[{"skillType":1,"amount":0},{"skillType":2,"amount":0},)"
        R"({"skillType":3,"amount":0}],"lastLevelHintData":null,"lastLevelHint":0,"liveData":{"liveAmount":10,)"
        R"("isInfinite":false,"isIngame":false,"countDownLive":{"timeDone":"0001-01-01T00:00:00",)"
        R"("isCountLoop":true,"Delta":"00:00:00","TimeShow":"00:00","IsCountDone":true},)"
        R"("countDownInfinite":{"timeDone":"0001-01-01T00:00:00","isCountLoop":false,)"
        R"("Delta":"00:00:00","TimeShow":"00:00","IsCountDone":true},"IsFullLive":true,)"
        R"("IsOutOfLive":false},"minorTubeSize":0,"freeMinorAddTube":0,"isSetupFreeMinorAddTube":false,)"
        R"("isFirstTimeOpenMinorTube":false,"isInBonusLevel":false,"currentLanguage":null,)"
        R"("numberInterShow":0,"currentInterShowDate":"0001-01-01T00:00:00","levelUser":1,"LevelName":1})");
}

TEST_F(PlayerSecretTest, SavedAndLoadedRecordComparesEqualFieldByField) {
    PlayerSecret record = Fresh();
    record.lastVersion = "2.0.1";
    // The values are picked to break a lossy round trip. This amount does not fit in 32 bits;
    // further down come a float sum, a time with a seven-digit fraction, a date before 1970 and a
    // list that is absent rather than empty.
    record.money = 9'000'000'000;
    record.level = 41;
    record.highestLevel = 40;
    record.currentThemeType = ThemeType::Xmas;
    record.unlockedTheme->push_back(ThemeType::Xmas);
    record.giftProgressValue = 0.15f + 0.25f;
    record.lastLevelHintData = LevelData{5, {TubeData{{3, 3, 1}}, TubeData{}}};
    record.currentLanguage = SystemLanguage::Japanese;
    record.liveData->countDownLive.timeDone = *DateTime::FromCivil(2026, 7, 14, 18, 40, 0, 1234567);
    record.liveData->countDownInfinite.timeDone = *DateTime::FromCivil(1969, 1, 1, 12, 0, 0);
    record.currentInterShowDate = *DateTime::FromCivil(2026, 1, 5);
    record.levelShowRate.reset();

    platform::MemorySettingsStore store;
    JsonModule json;
    SecurePlayerPrefsModule secure(store, json);
    secure.SetObject("PlayerData", record);
    const PlayerSecret loaded = secure.GetObject("PlayerData", PlayerSecret{});
    EXPECT_EQ(loaded, record);
    EXPECT_EQ(loaded.currentLanguage, SystemLanguage::Japanese);
    EXPECT_EQ(loaded.liveData->countDownLive.timeDone, record.liveData->countDownLive.timeDone);
    EXPECT_EQ(loaded.liveData->countDownInfinite.timeDone, record.liveData->countDownInfinite.timeDone);
}

TEST_F(PlayerSecretTest, UnreadableStoredRecordGivesTheFreshRecord) {
    platform::MemorySettingsStore store;
    JsonModule json;
    SecurePlayerPrefsModule secure(store, json);
    // In turn: empty text, an object cut short, a field of the wrong type, and valid JSON that is
    // not an object. Each gives back the default passed in, with no half-filled record.
    for (const char* text : {"", "{\"money\":", "{\"money\":\"lots\"}", "[]"}) {
        secure.SetString("PlayerData", text);
        EXPECT_EQ(secure.GetObject("PlayerData", PlayerSecret{}), PlayerSecret{}) << text;
    }
    // Members it does not know, and members in another order, are fine.
    secure.SetString("PlayerData", R"({"futureField":{"x":1},"level":3,"money":12})");
    const PlayerSecret partial = secure.GetObject("PlayerData", PlayerSecret{});
    EXPECT_EQ(partial.level, 3);
    EXPECT_EQ(partial.money, 12);
    // Loading does not run AfterInit, so members absent from the text stay unset until the caller
    // runs it.
    EXPECT_FALSE(partial.liveData);
}
