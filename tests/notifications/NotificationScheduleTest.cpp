/*
 * Follows reminders from their language-dependent data to the stored schedule and on to the timer
 * command. The app tests start a GameTestApp, pause its engine and reload notifications.json from
 * the data folder, so they check what was really written. FixedClock holds the platform time
 * still, which lets fire times be compared exactly. The remaining tests call the data, schedule
 * and timer code directly, or raise a game event and read the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Engine.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "notifications/NotificationBehaviour.h"
#include "notifications/NotificationController.h"
#include "notifications/NotificationData.h"
#include "notifications/NotificationSchedule.h"
#include "platform/DateTime.h"
#include "platform/UserTimer.h"
#include "tests/support/GameTestApp.h"
#include "tests/support/LogCapture.h"

using namespace Orlix;

namespace {

using OrlixModules::NotificationData;
using OrlixModules::NotificationSchedule;
using OrlixModules::NotificationTimeType;
using platform::DateTime;
using platform::SystemLanguage;
using testing_support::GameTestApp;

constexpr double kHour = 3600.0;
constexpr double kDay = 86400.0;

// Fixes the platform time for one scope. The destructor passes nullopt to lift it, so tests that
// run later are not left with a frozen clock.
class FixedClock {
public:
    explicit FixedClock(DateTime now) { platform::SetFixedNow(now); }
    ~FixedClock() { platform::SetFixedNow(std::nullopt); }
};

// Reads the file again on each call and expects no error. A file that does not exist yet also
// loads as empty without an error, so this can be used before the first pause.
NotificationSchedule Stored(const GameTestApp& app) {
    std::string error;
    NotificationSchedule schedule = NotificationSchedule::Load(app.dataDir() / "notifications.json", error);
    EXPECT_EQ(error, "");
    return schedule;
}

// Seconds from `from` to each reminder, in order.
std::vector<double> Delays(const NotificationSchedule& schedule, DateTime from) {
    std::vector<double> delays;
    for (const auto& r : schedule.reminders) {
        // The difference is turned into seconds as a double, to be compared with products of kHour
        // and kDay.
        delays.push_back(std::chrono::duration<double>(r.fireTime - from).count());
    }
    return delays;
}

TEST(Reminders, EveryPauseCancelsThePendingOnesAndSchedulesTheListFromThatMoment) {
    const DateTime first = *DateTime::FromCivil(2026, 3, 1, 10, 0, 0);
    // Declared before the app, so the time is fixed while the app starts and stays fixed until the
    // app has been destroyed.
    FixedClock clock(first);
    GameTestApp app;
    EXPECT_TRUE(Stored(app).reminders.empty());

    app.engine().Pause(true);
    // In seconds: 14400, 86400, 259200 and 604800, each counted from the moment of the pause.
    const std::vector<double> expected = {4 * kHour, 1 * kDay, 3 * kDay, 7 * kDay};
    EXPECT_EQ(Delays(Stored(app), first), expected);

    // Ten minutes later, so reminders from the second pause can be told apart from those of the
    // first.
    const DateTime second = first.AddSeconds(600);
    platform::SetFixedNow(second);
    app.engine().Pause(false);
    // Still measured from the first pause: the resume has neither moved nor removed the stored
    // reminders.
    EXPECT_EQ(Delays(Stored(app), first), expected) << "resuming schedules nothing";
    app.engine().Pause(true);
    const NotificationSchedule again = Stored(app);
    // The same four delays, now from the second pause. Had the earlier reminders stayed, the list
    // would hold eight entries and the comparison would fail.
    EXPECT_EQ(Delays(again, second), expected);
    for (const auto& reminder : again.reminders) {
        EXPECT_EQ(reminder.title, "Orlix Pour");
        EXPECT_EQ(reminder.channel, "notification_channel");
        EXPECT_FALSE(reminder.message.empty());
    }
    ASSERT_TRUE(again.channel.has_value());
    EXPECT_EQ(again.channel->name, "Orlix Pour Notification Channel");
    EXPECT_EQ(again.channel->importance, 4);
    EXPECT_EQ(again.channel->description, "Generic Notification Channel");
}

TEST(Reminders, WithTheFeatureOffStartDoesNothingButAPauseStillSchedulesTheDefaultList) {
    FixedClock clock(*DateTime::FromCivil(2026, 3, 1, 10, 0, 0));
    GameTestApp::Options options;
    options.overrides = {{"isHaveNotification", "false"}};
    options.deviceLanguage = SystemLanguage::French;
    GameTestApp app(options);
    // Unlike an empty schedule, a file that does not exist shows that nothing was saved during the
    // start.
    EXPECT_FALSE(std::filesystem::exists(app.dataDir() / "notifications.json"));

    app.engine().Pause(true);
    const NotificationSchedule schedule = Stored(app);
    ASSERT_EQ(schedule.reminders.size(), 4u);
    // The device is set to French, yet the English text is stored: with the feature off, the pause
    // works from the default list.
    EXPECT_EQ(schedule.reminders[0].message, "Lives refilled! Time for another level.");
}

TEST(Reminders, TheAssetFollowsTheDeviceThenThePlayersLanguage) {
    using C = Orlix::NotificationController;
    struct Case {
        SystemLanguage device;
        std::optional<SystemLanguage> player;
        std::string asset;
    };
    // A Chinese device decides first, whatever the player chose: Traditional Chinese with a French
    // player still gives the Chinese asset. Otherwise the player's language decides, and a French
    // device without one gives an empty name, just as English does.
    const Case cases[] = {
        {SystemLanguage::ChineseTraditional, SystemLanguage::French, "NotificationDataChina"},
        {SystemLanguage::Chinese, std::nullopt, "NotificationDataChina"},
        {SystemLanguage::French, std::nullopt, ""},
        {SystemLanguage::English, SystemLanguage::French, "NotificationDataFrench"},
        {SystemLanguage::English, SystemLanguage::German, "NotificationDataGerman"},
        {SystemLanguage::English, SystemLanguage::Japanese, "NotificationDataJapan"},
        {SystemLanguage::English, SystemLanguage::Korean, "NotificationDataKorean"},
        {SystemLanguage::English, SystemLanguage::English, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(C::AssetNameFor(c.device, c.player), c.asset) << platform::LanguageName(c.device);
    }
    // Every asset the table names ships and has reminders.
    for (const char* name : {"NotificationData", "NotificationDataChina", "NotificationDataFrench",
                             "NotificationDataGerman", "NotificationDataJapan", "NotificationDataKorean"}) {
        const auto data = NotificationData::Load(name);
        ASSERT_TRUE(data.has_value()) << data.error();
        EXPECT_FALSE(data->listInfo.empty()) << name;
        EXPECT_FALSE(data->listMgs.empty()) << name;
    }
}

TEST(Reminders, AFrenchPlayerGetsTheFrenchList) {
    FixedClock clock(*DateTime::FromCivil(2026, 3, 1, 10, 0, 0));
    GameTestApp::Options options;
    // With the feature left on, the device language alone is enough to get the French list; the
    // test never sets a player language itself.
    options.deviceLanguage = SystemLanguage::French;
    GameTestApp app(options);
    app.engine().Pause(true);
    const NotificationSchedule schedule = Stored(app);
    ASSERT_FALSE(schedule.reminders.empty());
    EXPECT_EQ(schedule.reminders[0].message, "Tes vies sont rechargées ! C'est l'heure d'un nouveau niveau.");
}

TEST(Reminders, DelaysCountInSecondsHoursOrDaysAndEmptyMessagesComeFromThePool) {
    NotificationData data;
    // With a single message in the pool, the text picked for an empty entry is predictable.
    data.listMgs = {"pooled"};
    data.listInfo = {{"own", 90.0f, NotificationTimeType::Second},
                     {"", 2.0f, NotificationTimeType::Hour},
                     {"", 1.5f, NotificationTimeType::Day},
                     {"", 1.0f, static_cast<NotificationTimeType>(7)}};
    // Entry by entry: 90 seconds stay 90, 2 hours become 7200, and 1.5 days become 129600, which
    // is 36 hours. The unit value 7 matches none of the three named units used here and counts as
    // days, so 1 becomes 86400.
    EXPECT_DOUBLE_EQ(data.GetTimeSpan(0).count(), 90.0);
    EXPECT_DOUBLE_EQ(data.GetTimeSpan(1).count(), 2 * kHour);
    EXPECT_DOUBLE_EQ(data.GetTimeSpan(2).count(), 36 * kHour);
    EXPECT_DOUBLE_EQ(data.GetTimeSpan(3).count(), kDay);
    EXPECT_EQ(data.GetMessage(0), "own");
    EXPECT_EQ(data.GetMessage(1), "pooled");
}

TEST(Reminders, APermissionRequestFollowsAWonLevelPastLevelThree) {
    GameTestApp::Options options;
    options.developerLog = true;
    GameTestApp app(options);
    // The stored level starts at 0, so 2 is shown as level 3 and asks for nothing, while 3 is
    // shown as level 4 and asks once.
    for (const auto& [level, expected] : {std::pair{2, 0u}, std::pair{3, 1u}}) {
        // A new capture for each case keeps the counts apart.
        testing_support::LogCapture log;
        app.Player().level = level;  // shown as level + 1
        Orlix::EventController::RaiseEvent(EventList::GamePlay::GAME_OVER, EventParam());
        const auto lines = log.Of(platform::LogLevel::Warning);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Notification: RequestAuthorization"), expected)
            << "level " << level + 1;
    }
}

TEST(ReminderSchedule, ADamagedFileReadsAsEmptyWithTheReason) {
    testing_support::TempDir dir;
    // This is well-formed JSON, but a number stands where the list of reminders belongs, so
    // reading fails on the shape and not on the syntax.
    std::ofstream(dir / "notifications.json") << "{\"reminders\": 3}";
    std::string error;
    EXPECT_TRUE(NotificationSchedule::Load(dir / "notifications.json", error).reminders.empty());
    EXPECT_NE(error.find("notifications.json"), std::string::npos);
    // Cleared so that the check below cannot see the earlier reason. A missing file is an ordinary
    // state, with an empty schedule and no error, unlike a damaged one.
    error.clear();
    EXPECT_TRUE(NotificationSchedule::Load(dir / "missing.json", error).reminders.empty());
    EXPECT_EQ(error, "");
}

TEST(ReminderSchedule, TakeDueTakesOnlyWhatIsDueOldestFirst) {
    const DateTime now = *DateTime::FromCivil(2026, 3, 1, 10, 0, 0);
    NotificationSchedule schedule;
    schedule.reminders = {{"t", "later", now.AddSeconds(60), "", "", ""},
                          {"t", "second", now, "", "", ""},
                          {"t", "first", now.AddSeconds(-60), "", "", ""}};
    // The entries are stored latest first. The one due at exactly `now` counts as due, and the two
    // taken come back ordered by time, a minute ago before now.
    const auto due = schedule.TakeDue(now);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].message, "first");
    EXPECT_EQ(due[1].message, "second");
    // Taking removes the due entries from the schedule itself; only the one 60 seconds ahead is
    // left to give the next fire time.
    ASSERT_EQ(schedule.reminders.size(), 1u);
    EXPECT_EQ(schedule.NextFireTime(), now.AddSeconds(60));
}

TEST(ReminderTimer, TheTimerCommandIsAFixedArgumentVector) {
    platform::UserTimerRequest request;
    request.unitName = "orlix-pour-reminder";
    request.delaySeconds = 14400;
    request.program = "/opt/orlix pour/orlix-pour-cli";
    // The space and the shell characters must come through unchanged inside one element, because
    // the arguments form a vector and not a command line to be split or expanded.
    request.arguments = {"notify-due", "--data-dir", "/home/a b/$(rm -rf x)"};
    // The delay of 14400 becomes --on-active=14400s, and the \"--\" ends the timer's own options,
    // so what follows is the program and its arguments.
    EXPECT_EQ(platform::UserTimerArguments(request),
              (std::vector<std::string>{"--user", "--quiet", "--collect", "--unit=orlix-pour-reminder",
                                        "--on-active=14400s", "--timer-property=AccuracySec=1s", "--",
                                        "/opt/orlix pour/orlix-pour-cli", "notify-due", "--data-dir",
                                        "/home/a b/$(rm -rf x)"}));
    // A semicolon is not accepted in a unit name, so registering fails with a reason that names
    // the timer name.
    request.unitName = "bad;name";
    const auto registered = platform::RegisterUserTimer(request);
    EXPECT_FALSE(registered);
    EXPECT_NE(registered.error().find("bad timer name"), std::string::npos);
}

}  // namespace
