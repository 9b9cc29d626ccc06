#include "player/DataController.h"

#include "config/Game.h"
#include "config/GameConfig.h"
#include "config/GameConfigLoader.h"
#include "engine/core/GameObject.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "platform/AppVersion.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "player/JsonModule.h"
#include "player/PlayerRecordCheck.h"
#include "player/PlayerSecret.h"
#include "player/PoolPlayerSecretHost.h"
#include "player/SecurePlayerPrefsModule.h"

namespace Orlix {

// Static, so a later controller still sees it; weak, so it neither keeps a dropped record alive
// nor passes it off as the live one.
std::weak_ptr<PlayerSecret> DataController::s_LoadedRecord;

namespace {

// The secure store: the service hub's, through the source it installs. Without one (tools and
// tests that run the data controller alone) a store is made per use over the process-wide settings
// store, so it never outlives a settings store that was replaced.
template <class Work>
void WithSecureStore(Work&& work) {
    // The source is asked on each use, so a store installed later is picked up. The fallback store
    // dies when this function returns, so work must not keep the reference it gets.
    const auto& source = DataController::SecureStoreSource();
    if (IDataService* store = source ? source() : nullptr) {
        work(*store);
        return;
    }
    static JsonModule json;
    SecurePlayerPrefsModule store(platform::Settings(), json);
    work(store);
}

}  // namespace

// m_Game and m_PlayerSecret start null in the copy until its own BehaviourAwake fills them.
DataController::DataController(const DataController& other)
    : Cloneable(other), m_GameConfig(other.m_GameConfig) {}

std::function<IDataService*()>& DataController::SecureStoreSource() {
    static std::function<IDataService*()> source;
    return source;
}

void DataController::LocateController() {
    Controllers::Add<DataController>(this);
}

void DataController::OnEventRaise(const std::string& gameEvent, EventParam param) {
    (void)param;
    if (gameEvent == EventList::GamePlay::INIT_LEVEL || gameEvent == EventList::Service::SHOW_REWARD_DONE ||
        gameEvent == EventList::GamePlay::ON_CHANGE_MONEY_DONE ||
        gameEvent == EventList::GamePlay::ON_CHANGE_LANGUAGE_DONE) {
        SaveData();
    } else if (gameEvent == EventList::NONE) {
        platform::Log("event none");
    }
}

void DataController::BehaviourAwake() {
    if (!m_GameConfig) {
        if (auto loaded = GameConfigLoader::LoadDefault()) {
            m_GameConfig = std::make_shared<GameConfig>(std::move(*loaded));
        } else {
            platform::LogError("game configuration not loaded, using built-in defaults: " + loaded.error());
        }
    }
    // Still null when loading failed. The Pool then keeps its own default, which the code below
    // and LoadData dereference.
    if (m_GameConfig) {
        Pool::Set<GameConfig>(m_GameConfig);
    }
    m_Game = Pool::GetShared<Orlix::Game>();
    m_Game->interDelayConfig = Pool::Get<GameConfig>()->interDelayConfig;
    IPlayerSecretHost::Install(&PoolPlayerSecretHost::Instance());
    LoadData();
}

void DataController::BehaviourStart() {
    EventController::RaiseEvent(EventList::NONE, EventParam());
}

void DataController::BehaviourPauseApp(bool isPause) {
    if (isPause) {
        SaveData();
    }
}

void DataController::BehaviourQuitApp() {
    SaveData();
}

void DataController::LoadData() {
    std::shared_ptr<PlayerSecret> shared = Pool::GetShared<PlayerSecret>();
    if (shared && shared == s_LoadedRecord.lock()) {
        m_PlayerSecret = shared;
        return;
    }
    // The default is the shared record as it stands (a fresh one unless someone set it).
    PlayerSecret fresh = shared ? *shared : PlayerSecret();
    const GameConfig& config = *Pool::Get<GameConfig>();
    PlayerRecordLimits limits;
    limits.tubeSkinCount = IPlayerSecretHost::Current().TubeSkinCount();
    limits.ballSetCount = PoolPlayerSecretHost::Instance().BallSetCount();
    limits.colourCount = static_cast<int>(config.colorData.colors.size());
    limits.maxLive = config.liveConfig.maxLive;
    // A stored record with a field out of range is damaged like one that does not decrypt: the
    // backup's copy is read when it passes. When no generation passes, the newest copy that parses is
    // kept with its bad fields reset, rather than starting the player over.
    std::optional<PlayerSecret> newestParsed;
    const IDataService::RecordCheck<PlayerSecret> check = [&](const PlayerSecret& candidate,
                                                              const platform::OrderedJson& document)
        -> platform::Result<void> {
        const auto faults = PlayerRecordCheck::Faults(candidate, limits, &document);
        if (faults.empty()) {
            return platform::Ok();
        }
        if (!newestParsed) {
            newestParsed = candidate;
        }
        return platform::Fail("holds a field out of range (" + faults.front() + ")");
    };
    std::shared_ptr<PlayerSecret> record;
    bool found = false;
    WithSecureStore([&](IDataService& store) {
        std::optional<PlayerSecret> passed = store.GetCheckedObject<PlayerSecret>(PLAYER_DATA_KEY, check);
        found = passed.has_value();
        record = std::make_shared<PlayerSecret>(passed ? std::move(*passed) : newestParsed.value_or(fresh));
    });
    if (!found && newestParsed) {
        PlayerRecordCheck::Repair(*record, limits);
    }
    Pool::Set<PlayerSecret>(record);
    m_PlayerSecret = record;
    s_LoadedRecord = record;
    record->AfterInit();
    record->lastVersion = platform::AppVersion();
}

void DataController::SaveData() {
    // Every save path goes through here, so this one test covers events, pause and quit.
    if (Pool::Get<Orlix::Game>()->isDebugReset) {
        return;
    }
    WithSecureStore([](IDataService& store) {
        store.SetObject(PLAYER_DATA_KEY, *Pool::Get<PlayerSecret>());
        store.Save();
    });
}

}  // namespace Orlix
