/*
 * Carries out the developer menu's commands and returns a line of text that reports the result, or
 * a failure that says why a command was refused. The player record and the services are looked up
 * afresh on each call, so the only state held here is the restart hook. A change reaches the game
 * either as an event raised for its listeners or as a direct write to the record or the stored
 * settings. Where an operation does both, the write comes first, so listeners find the new state.
 */
#include "dev/DeveloperActions.h"

#include <chrono>
#include <numeric>

#include "engine/core/SceneManager.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "gameplay/ColorSymbols.h"
#include "notifications/AndroidNotification.h"
#include "notifications/NotificationBehaviour.h"
#include "notifications/ReminderDelivery.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "player/DataController.h"
#include "player/IDataService.h"
#include "player/PlayerRecordCheck.h"
#include "player/PlayerSecret.h"
#include "services/ServicesConfig.h"
#include "services/ServicesController.h"
#include "shop/GameResources.h"
#include "shop/ShopCatalog.h"

namespace Orlix {

namespace {

// The pool must already hold a PlayerSecret, since the pointer is dereferenced unchecked. The
// reference is to the pooled object itself, so writes through it change the live record.
PlayerSecret& Record() {
    return *Pool::Get<PlayerSecret>();
}

// While no DataController is registered this does nothing, and a change stays in memory only.
void Save() {
    if (DataController* data = Controllers::Get<DataController>()) {
        data->SaveData();
    }
}

// Ids are list positions: a count of 3 gives 0, 1, 2, and a count of 0 gives an empty list.
std::vector<int> Ids(std::size_t count) {
    std::vector<int> ids(count);
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

// The last entry counts as the newest, so new tests must be appended. A non-null result also
// proves that `services` is not null, which is why callers test only this pointer. It points into
// the configuration's own list and must not outlive a change to it.
const ABTestConfig* NewestTest(ServicesController* services) {
    if (services == nullptr || services->servicesConfig == nullptr || services->servicesConfig->abTestConfigs.empty()) {
        return nullptr;
    }
    return &services->servicesConfig->abTestConfigs.back();
}

}  // namespace

platform::Result<std::string> DeveloperActions::JumpToLevel(std::int64_t levelNumber) {
    // The record stores levels from zero, so number 1 is stored as 0 and the highest number
    // accepted here is stored as exactly kMaxLevel. The check also makes the narrowing to int
    // below lossless.
    const std::int64_t last = std::int64_t{PlayerRecordLimits::kMaxLevel} + 1;
    if (levelNumber < 1 || levelNumber > last) {
        return platform::Fail("level must be 1 to " + std::to_string(last));
    }
    PlayerSecret& record = Record();
    record.level = static_cast<int>(levelNumber - 1);
    record.isInBonusLevel = false;
    EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL, EventParam());
    return "playing level " + std::to_string(levelNumber);
}

platform::Result<std::string> DeveloperActions::AddGold(std::int64_t amount) {
    if (amount < 1 || amount > kMaxGoldEntry) {
        return platform::Fail("gold to add must be 1 to " + std::to_string(kMaxGoldEntry));
    }
    EventController::RaiseEvent(EventList::GamePlay::ADD_MONEY, EventParam({}, amount));
    return "added " + std::to_string(amount) + " gold";
}

platform::Result<std::string> DeveloperActions::SetGold(std::int64_t total) {
    if (total < 0 || total > kMaxGoldEntry) {
        return platform::Fail("gold must be 0 to " + std::to_string(kMaxGoldEntry));
    }
    // Both events carry the new total, unlike ADD_MONEY in AddGold, which carries the amount to
    // add. Zero is allowed here so that gold can be emptied.
    EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY, EventParam({}, total));
    EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY_TEXT, EventParam({}, total));
    return "gold set to " + std::to_string(total);
}

std::string DeveloperActions::RefillLives() {
    PlayerSecret& record = Record();
    if (!record.liveData) {
        return "this record keeps no lives";
    }
    record.liveData->AddMaxLife();
    Save();
    return "lives refilled";
}

std::string DeveloperActions::GrantEveryCosmetic() {
    PlayerSecret& record = Record();
    const GameResources* resources = Pool::Get<GameResources>();
    if (resources != nullptr) {
        // The owned lists are replaced rather than extended, so ids the player already had do not
        // appear twice.
        record.unlockedBall = Ids(resources->listBallSprite.size());
        record.unlockedTube = Ids(resources->listTube.size());
    }
    record.unlockedTheme = ShopCatalog::ListThemeByShop();
    Save();
    return "every ball set, tube skin and theme is owned";
}

std::string DeveloperActions::ResetRecord() {
    Save();
    PlayerSecret& record = Record();
    // Assigning into the existing object keeps the pooled address, and so `record`, valid.
    // AfterInit has to run on the blank values before they are saved and before the level event is
    // raised.
    record = PlayerSecret{};
    record.AfterInit();
    Save();
    EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL, EventParam());
    platform::LogWarning("Developer menu: the player record was reset (the previous one is the backup)");
    return "record reset; the previous one is the backup";
}

std::string DeveloperActions::NewestAbVariant() {
    ServicesController* services = Controllers::Get<ServicesController>();
    const ABTestConfig* test = NewestTest(services);
    if (test == nullptr) {
        return {};
    }
    return test->KeyName + " v" + std::to_string(services->DataNormal().GetInt(test->KeyName, test->DefaultValue));
}

platform::Result<std::string> DeveloperActions::ForceNewestAbVariant() {
    ServicesController* services = Controllers::Get<ServicesController>();
    const ABTestConfig* test = NewestTest(services);
    if (test == nullptr || test->ListEventsAB.empty()) {
        return platform::Fail("no A/B test to force");
    }
    const int count = static_cast<int>(test->ListEventsAB.size());
    const int current = services->DataNormal().GetInt(test->KeyName, test->DefaultValue);
    // Steps to the next variant and wraps around: with 3 variants, 2 becomes 0. A remainder in C++
    // keeps the sign of its dividend, so adding count brings a negative stored value into range:
    // -5 gives -4, then -1, then 2. The empty-list check above keeps count from being zero.
    const int next = ((current + 1) % count + count) % count;
    services->DataNormal().SetInt(test->KeyName, next);
    // The choice must be written before the hook runs, because the restarted game picks it up from
    // storage.
    services->DataNormal().Save();
    platform::LogWarning("Developer menu: " + test->KeyName + " forced to variant " + std::to_string(next));
    // The hook is empty until the app sets it, and calling an empty std::function throws. `test`
    // is read again after the call, so the hook must return with the services configuration still
    // alive.
    if (RestartHook()) {
        RestartHook()();
        return test->KeyName + " v" + std::to_string(next) + ", restarting";
    }
    return test->KeyName + " v" + std::to_string(next) + ", applied at the next start";
}

platform::Result<std::string> DeveloperActions::SendTestNotification(std::int64_t seconds) {
    if (seconds < 0 || seconds > 24 * 3600) {
        return platform::Fail("seconds must be 0 to 86400");
    }
    auto* behaviour = engine::SceneManager::FindObjectOfType<OrlixModules::NotificationBehaviour>(true);
    if (behaviour == nullptr) {
        return platform::Fail("reminders are not set up");
    }
    OrlixModules::BaseNotification* module = behaviour->Notification();
    const OrlixModules::NotificationData* data = behaviour->Data();
    const std::string message = data != nullptr ? data->RandomMessage() : "Test reminder";
    // Both cases schedule first. With 0 seconds the reminder is due at once, and ShowDueNow below
    // delivers it from the schedule.
    module->ScheduleNotification(OrlixModules::ReminderDelivery::kProductName, message,
                                 std::chrono::seconds(seconds));
    if (seconds > 0) {
        // The range check above limits the value to 86400, so it fits an int.
        module->m_CheatCodeShowNotificationTime = static_cast<int>(seconds);
        return "test reminder due in " + std::to_string(seconds) + " s";
    }
    const auto* desktop = dynamic_cast<OrlixModules::AndroidNotification*>(module);
    if (desktop == nullptr) {
        return platform::Fail("no desktop notification service");
    }
    // Through the module, so its own copy of the schedule stays in step with the file.
    const int shown = module->ShowDueNow();
    return std::string(shown > 0 ? "test reminder shown" : "the desktop did not show the reminder (see the log)");
}

std::string DeveloperActions::ToggleColorSymbols() {
    ColorSymbols::SetOn(!ColorSymbols::IsOn());
    // The state is read back after the switch, so the text reports what is really in force.
    return ColorSymbols::IsOn() ? "colour-blind symbols on" : "colour-blind symbols off";
}

// The function-local static is created on first use, so the app can set the hook at any point
// during start-up. Returning a reference lets the same call serve for both setting and running it.
std::function<void()>& DeveloperActions::RestartHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace Orlix
