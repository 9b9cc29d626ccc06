// Start, event handling and the solver's view of the game controller.
#include "gameplay/GameController.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "analytics/AnalyticEvent.h"
#include "config/Game.h"
#include "config/GameConfig.h"
#include "effects/DynamicWater2D.h"
#include "effects/GenerateWave.h"
#include "engine/input/Input.h"
#include "engine/input/ShortcutMap.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "framework/PrefabHelper.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/LevelChoice.h"
#include "gameplay/Tube.h"
#include "l10n/LocalizationWrapper.h"
#include "levels/Solve/AutoSolve.h"
#include "platform/DeviceFacts.h"
#include "platform/Log.h"
#include "player/LiveData.h"
#include "player/PlayerSecret.h"
#include "services/ServicesController.h"
#include "ui/GamePopups.h"
#include "ui/LivePopupShowType.h"
#include "ui/PopupLive.h"
#include "ui/UIGroup.h"

namespace Orlix {

namespace {

std::optional<std::int64_t> AsInt64(const std::any& slot) {
    return EventParam::AsInt64(slot);
}

// The pointer form of any_cast gives null for an empty slot or another type, so only a slot
// holding exactly std::function<void()> runs. A lambda put into the slot without that wrapper is a
// different type and is skipped silently; an empty function is skipped too.
void RunIfGiven(const std::any& slot) {
    if (const auto* fn = std::any_cast<std::function<void()>>(&slot)) {
        if (*fn) {
            (*fn)();
        }
    }
}

}  // namespace

GameController::GameController() {
    DefaultLevelParam["level"] = Pool::Get<PlayerSecret>()->levelUser();
    // Level-event names are built once here: first-time names for 1 to 14 without gaps, then for
    // chosen later levels only, so 20 gives "play_level_first_time_20" and 21 has no entry.
    for (int n = 1; n <= 14; ++n) {
        listLevelFirstTimeEvent.push_back("play_level_first_time_" + std::to_string(n));
    }
    for (int n : {20, 30, 32, 35, 40, 45, 50, 55, 80, 100, 120, 150}) {
        listLevelFirstTimeEvent.push_back("play_level_first_time_" + std::to_string(n));
    }
    for (int n : {4, 10, 11, 14, 30, 40, 50, 55, 60, 70}) {
        listLevelEvent.push_back("play_level_" + std::to_string(n));
    }
}

// Copies the event tables and the suggestion delay only. Board state, listener ids and routine
// handles start at their defaults, and the tube host and solver seam are built anew around the
// copy, because copied adapters would keep calling the original controller.
GameController::GameController(const GameController& other)
    : Cloneable(other),
      DefaultLevelParam(other.DefaultLevelParam),
      listLevelFirstTimeEvent(other.listLevelFirstTimeEvent),
      listLevelEvent(other.listLevelEvent),
      suggestCheckTime(other.suggestCheckTime) {}

// The host is registered together with its owner, so tubes can report finished pours to this
// controller; OnDestroy takes the registration back.
void GameController::LocateController() {
    Controllers::Add<GameController>(this);
    ITubeHost::Register(this, &m_TubeHost);
}

// ---- start ----------------------------------------------------------------------------------

void GameController::BehaviourStart() {
    ChangeLanguage();
    GamePlayGroup* play = GamePlay();
    if (play != nullptr && play->waterBall.Get() != nullptr) {
        PrefabHelper::SetUpPrefab(play->waterBall.Get(), 5);
    }
    BindButtons();
    if (UIGroup* ui = UI()) {
        ui->Init();
        if (GroupGameOver* screen = ui->gameOverGroup.Get()) {
            screen->gameObject()->SetActive(false);
        }
    }
    if (play != nullptr) {
        play->SetTheme(PlayerData().currentThemeType);
    }
    m_IsWaterBall = Game().isWaterBall;
    SetActionTube();
    engine::GameObject* ballWave = play != nullptr ? play->newDynamicWaterOut.Get() : nullptr;
    const GenerateWave* wave = ballWave != nullptr ? ballWave->GetComponent<GenerateWave>() : nullptr;
    // The wave's height as found at the start is kept as the base value; it stays 0 when the play
    // group, the object or its wave component is missing.
    m_NewWaterOutHeightStart = wave != nullptr ? wave->waveHeight : 0.0f;
    BindActions();
    // Level building goes through the event, not a direct call: OnEventRaise answers INIT_LEVEL
    // with InitLevel and then passes the event on to the screens.
    RaiseFromHere(EventList::GamePlay::INIT_LEVEL);
    // Tested once per start: with levelOffInvalid at 10, a record at level 10 or above switches
    // isHaveInvalidMove off, and level 9 leaves it as it is.
    if (PlayerData().LevelName() >= Game().levelOffInvalid) {
        Game().isHaveInvalidMove = false;
    }
    // Taps are unlocked as the last step, after the buttons, the tube action style and the
    // keyboard actions have been set up.
    SetLockAllClick(false);
}

void GameController::ChangeLanguage() {
    PlayerSecret& player = PlayerData();
    if (!player.currentLanguage) {
        using platform::SystemLanguage;
        LocalizationWrapper::ChangeLanguage(platform::LanguageName(SystemLanguage::English));
        const SystemLanguage device = platform::DeviceFacts().Language();
        const bool isSupported = device == SystemLanguage::Japanese || device == SystemLanguage::French ||
                                 device == SystemLanguage::German || device == SystemLanguage::Korean;
        // Only a record without a language gets here, so a stored choice is never replaced by the
        // device's. A German device gives German, a device in a language outside the four gives
        // English, and isRemoveLocalize gives English on every device. The language must be set by
        // now, as it is dereferenced below.
        player.SetCurLanguage(!Game().isRemoveLocalize && isSupported ? device : SystemLanguage::English, true);
    }
    LocalizationWrapper::ChangeLanguage(platform::LanguageName(*player.currentLanguage));
    // A run language, when there is one, is applied after the stored one and so wins, while the
    // player's record keeps its own choice.
    if (const auto& run = LocalizationWrapper::RunLanguage()) {
        LocalizationWrapper::ChangeLanguage(*run);
    }
    LocalizationWrapper::LocalizeAll(false);
}

void GameController::BindButtons() {
    UIGroup* ui = UI();
    if (ui == nullptr) {
        return;
    }
    // The screens bind their own buttons; the controller hands over the level flow's operations.
    ScreenActions actions;
    // These callbacks hold a bare pointer to the controller, so the screens may call them only
    // while it lives. The keyboard listeners below use a checked handle instead.
    actions.restart = [this] { OnRestartClick(); };
    actions.addTube = [this] { OnAddTubeClick(); };
    actions.undo = [this] { OnUndoClick(); };
    actions.hint = [this] { OnHintClick(); };
    actions.backBonusLevel = [this] { OnBackBonusLevelClick(); };
    actions.nextLevel = [this] { OnClickNextGameOver(); };
    actions.playBonusLevel = [this] { OnPlayBonusLevelClick(); };
    actions.skipBonusLevel = [this] { OnSkipBonusLevelClick(); };
    actions.isLocked = [this] { return IsLockButton(); };
    ui->BindButtons(actions);
}

void GameController::BindActions() {
    // Dropping the old listeners first makes a second call harmless; otherwise one key press would
    // run its action twice.
    UnbindActions();
    // The keyboard's named actions press the same buttons a tap would, so they obey the same locks.
    const std::pair<const char*, void (GameController::*)()> actions[] = {
        {engine::actions::kUndo, &GameController::OnUndoClick},
        {engine::actions::kRestart, &GameController::OnRestartClick},
        {engine::actions::kHint, &GameController::OnHintClick},
    };
    for (const auto& [name, method] : actions) {
        // The handle is looked up at each key press, so a listener that outlives the controller
        // finds null and does not touch a dead object.
        engine::ObjectHandle<GameController> self(this);
        m_ActionListeners.push_back(engine::Input::AddActionListener(name, [self, method] {
            GameController* controller = self.Get();
            if (controller == nullptr || !controller->IsActive()) {
                return false;
            }
            // A popup, the level-end screen or the click blocker takes the key, as it takes a tap.
            UIGroup* ui = controller->UI();
            if (ui == nullptr || !ui->IsBoardCovered()) {
                (controller->*method)();
            }
            // True is returned even when a covered board kept the action from running; false means
            // only that the controller is gone or inactive.
            return true;
        }));
    }
}

void GameController::UnbindActions() {
    for (const int id : m_ActionListeners) {
        engine::Input::RemoveActionListener(id);
    }
    m_ActionListeners.clear();
}

void GameController::OnDestroy() {
    UnbindActions();
    // The registration is cleared only if it is still this controller's. Another controller may
    // have registered its host meanwhile, and clearing that one would cut its tubes off.
    if (ITubeHost::Current() == &m_TubeHost) {
        ITubeHost::Register(nullptr, nullptr);
    }
}

// ---- events ---------------------------------------------------------------------------------

void GameController::OnEventRaise(const std::string& gameEvent, EventParam param) {
    if (gameEvent == EventList::GamePlay::INIT_LEVEL) {
        InitLevel();
    } else if (gameEvent == EventList::GamePlay::GAME_OVER) {
        ShowGameOver(true);
    } else if (gameEvent == EventList::GamePlay::ADD_MONEY) {
        const std::int64_t amount = AsInt64(param.p0).value_or(0);
        // Only the new total is worked out here; the record itself changes when UPDATE_MONEY,
        // raised below, comes back to this method.
        const std::int64_t total = PlayerSecret::AddedMoney(PlayerData().money, amount);
        UIGroup* ui = UI();
        // When the coin effect is off or cannot start, the text is updated at once. A started
        // effect is handed the total instead, and no text event is raised from here.
        if (!Game().isHaveAddMoneyEffect || ui == nullptr || !ui->SpawnCoinEffect(amount, total)) {
            RaiseFromHere(EventList::GamePlay::UPDATE_MONEY_TEXT,
                          EventParam(static_cast<engine::Component*>(this), total));
        }
        RaiseFromHere(EventList::GamePlay::UPDATE_MONEY,
                      EventParam(static_cast<engine::Component*>(this), total));
    } else if (gameEvent == EventList::GamePlay::CHECK_USE_MONEY) {
        const std::int64_t price = AsInt64(param.p0).value_or(0);
        const std::int64_t money = PlayerData().money;
        // With 30 gold and a price of 50, p2 runs and the method returns, so the screens are not
        // told of this event. Gold equal to the price is enough, and a missing price counts as 0.
        if (money < price) {
            RunIfGiven(param.p2);
            return;
        }
        if (EffectCoinClaim* coins = UI() != nullptr ? UI()->CoinEffect() : nullptr) {
            coins->StopEffect();
        }
        RunIfGiven(param.p1);
        // Based on the gold read before p1 ran: 80 gold at a price of 50 leaves 30, and that total
        // is stored whatever p1 did to the record's money.
        const std::int64_t left = money - price;
        RaiseFromHere(EventList::GamePlay::UPDATE_MONEY,
                      EventParam(static_cast<engine::Component*>(this), left));
        RaiseFromHere(EventList::GamePlay::UPDATE_MONEY_TEXT,
                      EventParam(static_cast<engine::Component*>(this), left));
    } else if (gameEvent == EventList::GamePlay::UPDATE_MONEY) {
        // A parameter that holds no integer leaves the gold as it was, yet the done event and the
        // "Gold" property still go out with the record's current value.
        if (const auto total = AsInt64(param.p0)) {
            PlayerData().money = *total;
        }
        RaiseFromHere(EventList::GamePlay::ON_CHANGE_MONEY_DONE);
        if (ServicesController* services = Services()) {
            services->SetUserProperty("Gold", std::to_string(PlayerData().money));
        }
    } else if (gameEvent == EventList::GamePlay::UPDATE_MONEY_TEXT) {
        if (UIGroup* ui = UI()) {
            if (CoinBarUI* bar = ui->coinBarUI.Get()) {
                bar->SetTextCoin(AsInt64(param.p0).value_or(0));
            }
        }
    } else if (gameEvent == EventList::GamePlay::RESET_WATER) {
        for (Tube* tube : m_ListTubeActive) {
            tube->ResetWaterEffect();
        }
    } else if (gameEvent == EventList::GamePlay::ON_SHOW_PREVIEW_LEVEL) {
        if (GamePlayGroup* play = GamePlay()) {
            play->SetCameraGamePlay(true);
        }
    } else if (gameEvent == EventList::GamePlay::ON_HIDE_PERVIEW_LEVEL) {
        if (GamePlayGroup* play = GamePlay()) {
            play->SetCameraGamePlay(false);
        }
    } else if (gameEvent == EventList::GamePlay::ON_CHANGE_INFINITE_LIVE) {
        UIGroup* ui = UI();
        if (LiveBarUI* bar = ui != nullptr ? ui->liveBarUI.Get() : nullptr;
            bar != nullptr && PlayerData().liveData) {
            bar->UpdateBar(*PlayerData().liveData, Config().liveConfig);
        }
        if (PopupLive* popup = ui != nullptr ? ui->GetPopup<PopupLive>() : nullptr) {
            popup->UpdateBuyGroup();
        }
    } else if (gameEvent == EventList::GamePlay::ON_SHOW_TOP_BAR ||
               gameEvent == EventList::GamePlay::ON_HIDE_TOP_BAR) {
        if (UIGroup* ui = UI()) {
            ui->SetTopBarSibling(gameEvent == EventList::GamePlay::ON_SHOW_TOP_BAR);
        }
    }
    // Every event reaches the screens after the controller's own handling, including those no
    // branch above knows; the one exception is a purchase refused for short gold.
    if (UIGroup* ui = UI()) {
        ui->OnEventRaise(gameEvent, param);
    }
}

void GameController::RaiseFromHere(const char* gameEvent, EventParam param) {
    // A sender given by the caller is kept; the controller fills itself in only when there is
    // none.
    if (!param.sender.has_value()) {
        param.sender = static_cast<engine::Component*>(this);
    }
    EventController::RaiseEvent(gameEvent, param);
}

void GameController::PushEvent(const std::string& name) {
    if (ServicesController* services = Services()) {
        services->PushEvent(name, 1.0f);
    }
}

void GameController::PushLevelEvent(const TrackingEvent::AnalyticEvent& evt) {
    if (ServicesController* services = Services()) {
        services->PushEvent(evt);
    }
}

// ---- the solver's view ----------------------------------------------------------------------

Solve::BoardShape GameController::ShapeOf(const std::vector<Tube*>& tubes, const Orlix::Game& game) {
    // Capacities and hidden layers follow the order of `tubes`, so an index in the shape means the
    // same tube as in that list.
    Solve::BoardShape shape;
    for (const Tube* tube : tubes) {
        shape.capacities.push_back(tube->maxLiquidPerTube());
    }
    shape.isHaveMinorTube = game.isHaveMinorTube;
    // With the minor tube every tube completes at the level's tube size, as the board tests it.
    shape.completionSize = tubes.empty() || !game.isHaveMinorTube ? 0 : tubes.front()->CompletionSize();
    // The covers as they stand, so that the solver pours only what the board pours.
    if (game.IsBlindMode()) {
        for (const Tube* tube : tubes) {
            // A negative cover count is taken as 0 hidden layers. Outside blind mode the list
            // stays empty and no reveal rule is set.
            shape.hiddenLayers.push_back(std::max(tube->countBlindColor(), 0));
        }
        shape.reveal = LevelChoice::RevealRuleOf(game);
    }
    return shape;
}

void GameController::SetCurrentLevelState() {
    LevelData state;
    // The tube number comes from the game's current level when there is one, else from the
    // controller's own level data, not from the count of active tubes.
    state.numberTube = Game().currentLevel ? Game().currentLevel->numberTube : m_LevelData.numberTube;
    for (const Tube* tube : m_ListTubeActive) {
        TubeData data;
        const std::vector<int> layers = tube->ListColorId();
        // The level data stores layers in the opposite order to ListColorId, so {3, 1, 2} is saved
        // as {2, 1, 3}. The list is held in a variable because both iterators must come from the
        // same vector.
        data.liquids.assign(layers.rbegin(), layers.rend());
        state.tubes.push_back(std::move(data));
    }
    Game().currentStateLevel = std::move(state);
}

// Not a plain read: it first overwrites the game's currentStateLevel, then takes the shape from
// the same active tubes, so the colours and the shape describe one moment and share their tube
// indices.
Solve::BoardShape GameController::SnapshotCurrentState() {
    SetCurrentLevelState();
    return ShapeOf(m_ListTubeActive, Game());
}

// Describes the level as dealt, from the level data, and not the board as it stands now; unlike
// the snapshot it writes nothing to the game state.
Solve::BoardShape GameController::CurrentLevelShape() const {
    return LevelChoice::StartShape(Game(), m_LevelData, LevelTubeSize());
}

int GameController::LevelCounter() const {
    return PlayerData().level;
}

// The set is picked from the current flags at each call, so a caller that keeps the reference does
// not follow a later change of flags.
const AnimationData& GameController::GetAnimationData() const {
    return Config().animData(Game());
}

}  // namespace Orlix
