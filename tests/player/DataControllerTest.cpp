/*
 * Runs the data controller inside a headless engine and checks how the player record moves between
 * the shared pool and the secure settings store: loaded on awake, saved on certain events, on
 * pause and on quit. The fixture's Start builds a run, Record gives the live object, Stored
 * decodes what was written and Saves counts the flushes. Starting again with keepStore carries the
 * store into the next run, which is how a restart of the app is played.
 */
#include "player/DataController.h"

#include <gtest/gtest.h>

#include "config/Game.h"
#include "config/GameConfig.h"
#include "framework/EventList.h"
#include "platform/AppVersion.h"
#include "platform/DateTime.h"
#include "player/JsonModule.h"
#include "player/PlayerSecret.h"
#include "player/SecurePlayerPrefsModule.h"
#include "tests/player/ControllerScene.h"
#include "tests/support/LogCapture.h"

using namespace Orlix;

using Orlix::DataController;
using Orlix::PlayerSecret;
using Orlix::Pool;

namespace {

// The tests compare against these values: two hint rows, at most five lives and an
// inter90CountRequire of 7.
std::shared_ptr<GameConfig> TestConfig() {
    auto config = std::make_shared<GameConfig>();
    config->hintSkillConfig.listSkill = {HintSkillInfo{HintSkillType::Hint, "", "", 3, 50},
                                         HintSkillInfo{HintSkillType::AddTube, "", "", 1, 80}};
    config->liveConfig.maxLive = 5;
    config->liveConfig.countdownTime = 600;
    config->interDelayConfig.inter90CountRequire = 7;
    return config;
}

// The record as the secure store holds it now, read with the store's own rules.
std::optional<PlayerSecret> Stored() {
    // A record that was never saved comes back as no value, not as a default record, so a test can
    // tell the two apart.
    JsonModule json;
    SecurePlayerPrefsModule secure(ControllerScene::Store(), json);
    const std::string text = secure.GetString(DataController::PLAYER_DATA_KEY, "");
    return json.FromJson<PlayerSecret>(text);
}

// Plants a record through the same module and key that Stored reads, so a following start with
// keepStore finds it.
void Store(const PlayerSecret& record) {
    JsonModule json;
    SecurePlayerPrefsModule secure(ControllerScene::Store(), json);
    secure.SetObject(DataController::PLAYER_DATA_KEY, record);
}

class DataControllerTest : public ::testing::Test {
protected:
    // Builds a run with one data controller; with keepStore the previous run's store stays.
    void Start(bool keepStore = false, bool debugReset = false) {
        // The old run has to end first. Its destructor clears the pools and static state, so a
        // plain assignment would build the new scene and then wipe what it had just set up.
        run.reset();
        run = std::make_unique<ControllerScene>(keepStore);
        // The flag and the configuration are put in place before Wake, because Wake runs the awake
        // hooks and these already load the record.
        Pool::Get<Orlix::Game>()->isDebugReset = debugReset;
        controller = run->Add<DataController>("DataController");
        controller->SetGameConfig(config);
        run->Wake();
    }
    // This is the pool's shared instance, so a change made through it is what the controller saves
    // next. Start clears the pool, so don't hold the reference across it.
    PlayerSecret& Record() { return *Pool::Get<PlayerSecret>(); }
    int Saves() const { return ControllerScene::Store().SaveCount(); }

    std::shared_ptr<GameConfig> config = TestConfig();
    std::unique_ptr<ControllerScene> run;
    DataController* controller = nullptr;
};

}  // namespace

TEST_F(DataControllerTest, AwakeSharesConfigurationAndAFreshRecordWithoutSaving) {
    Start();
    // Compared by address: the pool shares the very object the test handed over.
    EXPECT_EQ(Pool::Get<GameConfig>(), config.get());
    ASSERT_TRUE(Pool::Get<Orlix::Game>()->interDelayConfig.has_value());
    EXPECT_EQ(Pool::Get<Orlix::Game>()->interDelayConfig->inter90CountRequire, 7);

    const PlayerSecret& record = Record();
    EXPECT_EQ(record.lastVersion, platform::AppVersion());
    EXPECT_FALSE(record.lastVersion.empty());
    ASSERT_TRUE(record.listHintSkill.has_value());  // the record's host already read the designer table
    ASSERT_EQ(record.listHintSkill->size(), 2u);
    EXPECT_EQ((*record.listHintSkill)[1].skillType, HintSkillType::AddTube);
    ASSERT_TRUE(record.liveData.has_value());
    // A fresh record has 10 lives although the test configuration allows 5, so awake does not cut
    // the starting amount down to maxLive.
    EXPECT_EQ(record.liveData->liveAmount, 10);
    EXPECT_EQ(Saves(), 0);
    EXPECT_FALSE(Stored().has_value());
}

TEST_F(DataControllerTest, WithoutAConfigurationTheAssetIsRead) {
    // Start passes this null pointer on to the controller, which then has to find a configuration
    // by itself.
    config = nullptr;
    Start();
    const GameConfig& loaded = *Pool::Get<GameConfig>();
    EXPECT_FALSE(loaded.hintSkillConfig.listSkill.empty());
    EXPECT_FALSE(loaded.difficultyConfigV3.empty());
    ASSERT_TRUE(Record().listHintSkill.has_value());
    EXPECT_EQ(Record().listHintSkill->size(), loaded.hintSkillConfig.listSkill.size());
}

TEST_F(DataControllerTest, LoadsTheStoredRecordAndStampsTheVersion) {
    // This scene serves to install an empty store for planting the record. Start then replaces the
    // scene, while the store stays in the platform's slot.
    run = std::make_unique<ControllerScene>();
    PlayerSecret stored;
    stored.level = 41;
    stored.money = 1234;
    stored.lastVersion = "0.0.1";
    stored.currentLanguage = platform::SystemLanguage::Korean;
    Store(stored);

    Start(/*keepStore=*/true);
    EXPECT_EQ(Record().level, 41);
    EXPECT_EQ(Record().money, 1234);
    EXPECT_EQ(Record().currentLanguage, platform::SystemLanguage::Korean);
    EXPECT_EQ(Record().lastVersion, platform::AppVersion());
}

TEST_F(DataControllerTest, SavesTheSharedRecordAtEachAnnouncedMoment) {
    Start();
    const char* saving[] = {EventList::GamePlay::INIT_LEVEL, EventList::Service::SHOW_REWARD_DONE,
                            EventList::GamePlay::ON_CHANGE_MONEY_DONE,
                            EventList::GamePlay::ON_CHANGE_LANGUAGE_DONE};
    int expected = 0;
    for (const char* name : saving) {
        // Money changes before each event so that the stored copy can match only if this event
        // wrote it; a copy from the previous round would be 10 short.
        Record().money += 10;
        ControllerScene::Raise(name);
        EXPECT_EQ(Saves(), ++expected) << name;
        ASSERT_TRUE(Stored().has_value()) << name;
        EXPECT_EQ(*Stored(), Record()) << name;
    }
    // These names travel over the same bus but must leave the count at the four saves made above.
    for (const char* name : {EventList::GamePlay::GAME_OVER, EventList::GamePlay::UPDATE_MONEY,
                             EventList::Service::COUNT_ONE_SEC, EventList::NONE}) {
        ControllerScene::Raise(name);
        EXPECT_EQ(Saves(), expected) << name;
    }
}

TEST_F(DataControllerTest, PauseSavesResumeDoesNotAndQuitSavesAgain) {
    Start();
    Record().level = 3;
    run->Engine().Pause(true);
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(Stored()->level, 3);
    run->Engine().Pause(false);
    EXPECT_EQ(Saves(), 1);
    // A new level, 4 after 3, shows that quitting writes the current state even though the pause
    // had already saved.
    Record().level = 4;
    run->Engine().Quit();
    EXPECT_EQ(Saves(), 2);
    EXPECT_EQ(Stored()->level, 4);
}

TEST_F(DataControllerTest, DebugResetNeverSaves) {
    Start(/*keepStore=*/false, /*debugReset=*/true);
    Record().money = 999;
    ControllerScene::Raise(EventList::GamePlay::INIT_LEVEL);
    ControllerScene::Raise(EventList::GamePlay::ON_CHANGE_MONEY_DONE);
    Record().SetCurLanguage(platform::SystemLanguage::French, true);  // raises its own save request
    run->Engine().Pause(true);
    run->Engine().Quit();
    EXPECT_EQ(Saves(), 0);
    EXPECT_FALSE(Stored().has_value());
}

TEST_F(DataControllerTest, LanguageChangeOfTheRecordReachesTheBusAndSaves) {
    Start();
    Record().SetCurLanguage(platform::SystemLanguage::German, false);
    // The test raises no event itself: the setter does so, and the controller's save is finished
    // by the time the setter returns.
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(Stored()->currentLanguage, platform::SystemLanguage::German);
}

TEST_F(DataControllerTest, DamagedRecordGivesAFreshOneAndStaysStoredUntilTheNextSave) {
    run = std::make_unique<ControllerScene>();
    PlayerSecret stored;
    stored.level = 12;
    Store(stored);
    auto& store = ControllerScene::Store();
    ASSERT_EQ(store.Keys().size(), 1u);
    const std::string key = store.Keys().front();
    std::string damaged = store.GetString(key);
    // Swaps one character in the middle. Choosing B when an A stands there makes sure the text
    // really differs, while its length stays the same.
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    store.SetString(key, damaged);

    testing_support::LogCapture log;
    Start(/*keepStore=*/true);
    // Level 0 instead of 12 shows that the damaged text was refused as a whole and not read in
    // part.
    EXPECT_EQ(Record().level, 0);
    EXPECT_EQ(Record().liveData->liveAmount, 10);
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(store.GetString(key), damaged);

    ControllerScene::Raise(EventList::GamePlay::INIT_LEVEL);
    EXPECT_EQ(Stored()->level, 0);
}

TEST_F(DataControllerTest, QuittingInALevelCostsALifeAtTheNextStart) {
    struct Case {
        bool infinite;
        int livesBefore;
        int livesAfter;
    };
    // Four of five lives: the refill countdown is already running, so the quit takes one life and
    // nothing comes back at once. Infinite lives cost nothing.
    const Case cases[] = {{false, 4, 3}, {true, 5, 5}};
    for (const Case& c : cases) {
        Start();
        LiveData& lives = *Record().liveData;
        if (c.infinite) {
            // This comes before the two assignments below because SetInfinite(true) fills the
            // lives to the maximum and clears isIngame.
            lives.SetInfinite(true);
        }
        lives.liveAmount = c.livesBefore;
        lives.SetTimeDone();
        // The level preview's start button; a stored record may also hold the flag with infinite
        // lives on (set before the infinite period began), which must cost nothing either.
        lives.isIngame = true;
        // Quitting saves the record with the flag still set; the life is charged when the next
        // start loads it.
        run->Engine().Quit();

        Start(/*keepStore=*/true);
        EXPECT_EQ(Record().liveData->liveAmount, c.livesAfter) << c.infinite;
        // Charging the life clears the flag, as when 4 lives become 3. With infinite lives the
        // flag stays set, which is why the expected value is the infinite setting itself.
        EXPECT_EQ(Record().liveData->isIngame, c.infinite) << c.infinite;
    }
}

TEST_F(DataControllerTest, ASecondAwakeInTheSameRunKeepsTheLiveRecord) {
    Start();
    Record().liveData->liveAmount = 4;
    Record().liveData->SetIngame(true);
    Record().level = 9;
    PlayerSecret* live = &Record();
    // Loading again within a run must not take the set in-level flag for an earlier quit, or 4
    // lives would become 3. Nor may it replace the live record with the stored state, which would
    // lose level 9.
    controller->LoadData();
    EXPECT_EQ(&Record(), live);
    EXPECT_EQ(Record().level, 9);
    EXPECT_EQ(Record().liveData->liveAmount, 4);
}

TEST_F(DataControllerTest, TheRecordReadsTheSharedFlagsAndLivesSettings) {
    Start();
    // Set after awake, so the record has to read the flag at the moment of the call and not from a
    // copy made at the start.
    Pool::Get<Orlix::Game>()->isHaveMinorTube = true;
    Record().SetMinorFreeAddTube(true);
    EXPECT_EQ(Record().freeMinorAddTube, 2);

    LiveData& lives = *Record().liveData;
    lives.liveAmount = 5;  // maxLive of the test configuration
    EXPECT_TRUE(lives.IsFullLive());
    EXPECT_EQ(lives.GetCoinRefill(), config->liveConfig.goldRefill);
}
