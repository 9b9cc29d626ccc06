// The controller that owns the player record's life: loads it at start, puts it and the designer
// configuration into the Pool, and saves it at the moments the game's flows announce.
//
// Hooks (all through the dispatcher): registers itself under its own type; in BehaviourAwake puts the
// game configuration into the Pool, hands the shared Game its interstitial-delay settings, installs
// the record's host (PoolPlayerSecretHost) and loads the record; BehaviourStart raises "NONE" once.
// Saves on "GamePlay.INIT_LEVEL", "Service.SHOW_REWARD_DONE", "GamePlay.ON_CHANGE_MONEY_DONE" and
// "GamePlay.ON_CHANGE_LANGUAGE_DONE", on pause (not on resume) and on quit; never while
// Game.isDebugReset is on.
//
// Place it under one of the dispatcher's two controller trees, before every controller whose awake
// hook reads the record or the configuration (the awake hooks run in walk order).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/BaseController.h"
#include "framework/EventHooks.h"

namespace Orlix {

struct GameConfig;

class Game;
class IDataService;
class PlayerSecret;

class DataController final : public engine::Cloneable<DataController, BaseController>,
                             public IController,
                             public IEventListener,
                             public IEventAwake,
                             public IEventStart,
                             public IEventPauseApp,
                             public IEventQuitApp {
public:
    static constexpr const char* PLAYER_DATA_KEY = "PlayerData";

    DataController() = default;
    // A copy keeps the designer configuration only.
    DataController(const DataController& other);

    // The designer configuration to put into the Pool. When none is set before the awake hook, the
    // asset config/game_config.json is read; if that fails, the error is logged and the Pool's
    // default configuration stays in use.
    void SetGameConfig(std::shared_ptr<GameConfig> config) { m_GameConfig = std::move(config); }

    void LocateController() override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void BehaviourPauseApp(bool isPause) override;
    void BehaviourQuitApp() override;

    // Reads the stored record (a fresh one when it is missing or unreadable), puts it into the Pool,
    // repairs it (AfterInit) and stamps the app's version. When the Pool still holds the record this
    // controller type loaded earlier in the run (a later scene's dispatcher awakes it again), that
    // record is kept as it is: reloading would drop unsaved changes and charge a life a second time
    // for a level in progress.
    void LoadData();
    // Where the record's secure store comes from: the service hub installs its store here when it
    // registers; while nothing is installed (or it answers nullptr) a store over the process-wide
    // settings store is used.
    static std::function<IDataService*()>& SecureStoreSource();

    // Writes the shared record to the secure store and flushes the store, unless Game.isDebugReset.
    // A failed flush is logged by the store; the record stays in memory.
    void SaveData();

private:
    std::shared_ptr<GameConfig> m_GameConfig;
    std::shared_ptr<Orlix::Game> m_Game;
    std::shared_ptr<PlayerSecret> m_PlayerSecret;

    // The record the last LoadData put into the Pool (not owned: the Pool owns it).
    static std::weak_ptr<PlayerSecret> s_LoadedRecord;
};

}  // namespace Orlix
