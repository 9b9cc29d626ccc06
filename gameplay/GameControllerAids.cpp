// Undo, restart, the extra tube, the add-tube suggestion and the free hint of the game controller.
#include <algorithm>
#include <string>

#include "analytics/LevelEvents.h"
#include "config/Game.h"
#include "config/GameConfig.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "framework/PrefabHelper.h"
#include "gameplay/GameController.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/Tube.h"
#include "levels/Solve/AutoSolve.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"
#include "services/ServicesController.h"
#include "ui/GamePopups.h"
#include "ui/LivePopupShowType.h"
#include "ui/PopupLive.h"
#include "ui/UIGroup.h"

namespace Orlix {

namespace {

// Gives null when there is no UI group or its play screen handle is unset, so callers test one
// pointer and skip the screen work.
GamePlayUIGroup* PlayScreen(UIGroup* ui) {
    return ui != nullptr ? ui->gamePlayUIGroup.Get() : nullptr;
}

}  // namespace

// ---- undo -----------------------------------------------------------------------------------

void GameController::SaveUndoStep(Tube* tubeOut, Tube* tubeIn) {
    // The step is built in place from both tubes and goes on the end of the stack. Undo takes from
    // the same end, so the latest pour is the first one reverted.
    m_StepStack.emplace_back(*tubeOut, *tubeIn);
}

// Handles the two ways a tube can be selected: a separate ball object is held, or the tube itself
// is. With nothing selected it changes nothing, so Undo, AddOneMoreTube and Hint can call it
// without checking first.
void GameController::CancelSelection() {
    if (engine::GameObject* ball = m_WaterBall.Get()) {
        // The held ball is given up: its tube shows its top layer again.
        if (m_TubeOut != nullptr) {
            m_TubeOut->ReturnBallImmediate(m_ColorBallId);
        }
        PrefabHelper::Destroy(ball);
    } else if (m_TubeOut != nullptr) {
        m_TubeOut->ReturnTube(true, {});
    }
    // Cleared on every path: a kept m_TubeOut would leave the tube counted as selected, and
    // m_WaterBall would still refer to a ball already given up.
    m_TubeOut = nullptr;
    m_WaterBall = {};
}

void GameController::Undo() {
    platform::Log("stepCount:" + std::to_string(m_StepStack.size()));
    if (m_StepStack.empty()) {
        return;
    }
    // The selection goes first, while m_TubeOut still matches the board; the restore below may
    // rewrite that same tube.
    CancelSelection();
    // A copy, not a reference: pop_back destroys the stack's element, and the loop below still
    // reads its tube data.
    const StepData step = m_StepStack.back();
    m_StepStack.pop_back();
    GamePlayGroup* play = GamePlay();
    for (const TubeUndoData& data : step.tubeDatas) {
        // The ids index the board's slots, not m_ListTubeActive. An id outside the slots is
        // skipped and the rest of the step is still restored; the negative test has to come before
        // the cast to size_t.
        if (play == nullptr || data.id < 0 || data.id >= static_cast<int>(play->tubes.size())) {
            continue;
        }
        if (Tube* tube = play->tubes[static_cast<std::size_t>(data.id)].Get()) {
            tube->SetUndoData(data);
        }
    }
    // Reached after a step was taken back; an empty stack returned earlier, so it costs no undo.
    --m_NumUndo;
    HighLighTubeValid(false);
}

void GameController::ShowUndoCount() {
    if (GamePlayUIGroup* screen = PlayScreen(UI())) {
        screen->SetNumberUndo(m_NumUndo);
    }
}

void GameController::OnUndoClick() {
    // An empty stack is ignored only while undos remain. With none left the tap goes on, so the
    // player can refill the count by an ad even before making a move.
    if (IsLockButton() || (m_StepStack.empty() && m_NumUndo > 0)) {
        return;
    }
    if (Game().IsHaveHintSkill()) {
        UndoBySkill();
        return;
    }
    if (m_NumUndo <= 0) {
        if (ServicesController* services = Services()) {
            services->ShowRewardAds(
                [this] {
                    PushLevelEvent(TrackingEvent::ShowRewardAdUndo());
                    PushLevelEvent(TrackingEvent::ShowRewardAdAtLevel());
                    // Sets the count to the per-level amount instead of adding to it. The reward
                    // takes no move back; that needs another tap on undo.
                    m_NumUndo = kUndoPerLevel;
                    ShowUndoCount();
                },
                {}, true);
        }
    } else {
        Undo();
    }
    ShowUndoCount();
}

// ---- restart --------------------------------------------------------------------------------

void GameController::OnRestartClick() {
    if (IsLockButton()) {
        return;
    }
    // Kept in one callable because it runs either at once or from the lives popup. The level is
    // set up again before the full-screen ad is requested.
    auto restart = [this] {
        PushLevelEvent(TrackingEvent::ReplayLevel());
        PushEvent("click_btn_replay");
        PushLevelEvent(TrackingEvent::ShowFullAdAtLevel());
        RaiseFromHere(EventList::GamePlay::INIT_LEVEL);
        RaiseFromHere(EventList::GamePlay::ON_SHOW_FULL_ADS);
    };
    if (!Game().isHaveLive) {
        restart();
        return;
    }
    // With lives, the lives popup's restart form decides (a restart costs a life).
    if (PopupLive* popup = UI() != nullptr ? UI()->GetPopup<PopupLive>() : nullptr) {
        popup->Show(LivePopupShowType::Restart);
        popup->AddEventRestart(restart);
        return;
    }
    platform::LogError("Restart: no lives popup to confirm the restart");
}

// ---- extra tube -----------------------------------------------------------------------------

void GameController::AddOneMoreTube() {
    CancelSelection();
    GamePlayGroup* play = GamePlay();
    // The dealt tubes fill slots 0 to numberTube - 1, so the extra one is the next slot: a level
    // of 10 tubes uses slot 10, the eleventh.
    const int index = m_LevelData.numberTube;
    if (play == nullptr || index < 0 || index >= static_cast<int>(play->tubes.size()) ||
        play->tubes[static_cast<std::size_t>(index)].Get() == nullptr) {
        platform::LogError("AddOneMoreTube: no tube slot after the level's " + std::to_string(index) +
                           " tubes");
        return;
    }
    Tube* extra = play->tubes[static_cast<std::size_t>(index)].Get();
    const bool isMinor = Game().isHaveMinorTube;
    // Compared by pointer, since the slot's Tube object exists whether or not it is in play;
    // membership in the active list is what puts it on the board.
    const bool isOnBoard =
        std::find(m_ListTubeActive.begin(), m_ListTubeActive.end(), extra) != m_ListTubeActive.end();
    if (!isOnBoard) {
        const int capacity = LevelTubeSize();
        const GameConfig& config = Config();
        // The empty braces are the liquids: the extra tube starts with no layers. Its number is
        // the slot index, which is also what Undo looks it up by.
        extra->Init(capacity, LiquidHeight(), config.colorData, {}, nullptr, nullptr, config.animData(Game()),
                    index, true, true);
        if (isMinor) {
            extra->SetMinorTube(capacity);
        }
    } else if (!isMinor) {
        // Without the minor tube there is one extra tube per level; it is on the board already.
        return;
    }
    extra->gameObject()->SetActive(true);
    m_ListTubeActive.push_back(extra);
    if (isMinor) {
        // A minor tube can be added again to grow, and then the push above has listed it twice.
        // With 10 level tubes the first add gives 11 entries and nothing is erased; the second
        // gives 12, more than 11, so one entry goes and the list is back at 11.
        if (static_cast<int>(m_ListTubeActive.size()) > index + 1) {
            m_ListTubeActive.erase(std::find(m_ListTubeActive.begin(), m_ListTubeActive.end(), extra));
        }
        // The size comes from the player's record, so callers must raise minorTubeSize before
        // calling this method; otherwise the tube would show its former size.
        extra->SetMinorTube(PlayerData().minorTubeSize);
    }
    // Positions depend on the number of tubes, so all of them are placed again. Going from 5 to 6,
    // for example, turns one row of 5 into two rows of 3.
    LayOutBoard();
    HighLighTubeValid(false);
}

void GameController::DisableAddTube(bool isDisable) {
    if (GamePlayUIGroup* screen = PlayScreen(UI())) {
        screen->DisableAdTubeBtn(isDisable);
    }
}

void GameController::OnAddTubeClick() {
    GamePlayUIGroup* screen = PlayScreen(UI());
    if (IsLockButton() || (screen != nullptr && screen->IsAddTubeDisabled())) {
        return;
    }
    if (Game().IsHaveHintSkill()) {
        AddTubeBySkill();
        return;
    }
    PlayerSecret& player = PlayerData();
    const bool isMinor = Game().isHaveMinorTube;
    // A free use spends no ad. The size is raised before AddOneMoreTube, which reads it, and
    // isAddOneTube is set so that SetUpLevel puts the tube back when the level is dealt again.
    if (isMinor && player.freeMinorAddTube > 0) {
        player.isAddOneTube = true;
        --player.freeMinorAddTube;
        player.AddMinorTubeSize(1);
        DisableAddTube(player.minorTubeSize == 4);
        AddOneMoreTube();
        return;
    }
    ServicesController* services = Services();
    if (services == nullptr) {
        return;
    }
    // The reward arrives through a callback, so nothing is granted here. isMinor is captured by
    // value as it stood at the tap, while the player record is fetched afresh inside.
    services->ShowRewardAds(
        [this, isMinor] {
            PlayerSecret& p = PlayerData();
            PushLevelEvent(TrackingEvent::ShowRewardAdAddTube());
            PushLevelEvent(TrackingEvent::ShowRewardAdAtLevel());
            if (isMinor) {
                p.AddMinorTubeSize(1);
            }
            p.isAddOneTube = true;
            // With the minor tube the button stays usable until the size reaches 4; otherwise one
            // extra tube is the limit and the button goes off at once.
            DisableAddTube(isMinor ? p.minorTubeSize == 4 : true);
            AddOneMoreTube();
        },
        {}, true);
}

// ---- add-tube suggestion --------------------------------------------------------------------

void GameController::ResetAddTubeSuggest() {
    m_AddTubeSuggestCounter = 0.0f;
    m_IsTweenAddTubeSuggest = false;
    if (GamePlayUIGroup* screen = PlayScreen(UI())) {
        screen->ActiveAddTubeSuggest(false);
    }
}

void GameController::ShowAddTubeSuggest() {
    // While this flag is set BehaviourUpdate stops counting, so the suggestion stays up until a
    // press or a new level resets it.
    m_IsTweenAddTubeSuggest = true;
    if (GamePlayUIGroup* screen = PlayScreen(UI())) {
        screen->ActiveAddTubeSuggest(true);
    }
}

void GameController::BehaviourUpdate(float deltaTime) {
    const bool isPress = engine::Input::GetPointerDown();
    // Done before the early return below, because ShowNoHint can show the add-tube hand even when
    // the timed suggestion is switched off.
    if (isPress) {
        if (GamePlayUIGroup* screen = PlayScreen(UI())) {
            for (engine::GameObject* hand : {screen->handAddTube.Get(), screen->handRestart.Get()}) {
                if (hand != nullptr) {
                    hand->SetActive(false);
                }
            }
        }
    }
    if (!Game().isHaveAddTubeSuggest || !m_IsLevelSetUp) {
        return;
    }
    if (isPress) {
        ResetAddTubeSuggest();
        return;
    }
    if (!m_IsTweenAddTubeSuggest) {
        // The counter holds the time since the last press or reset. The tested sum equals the
        // value just stored, so the suggestion starts on the very frame that reaches the limit.
        const float before = m_AddTubeSuggestCounter;
        m_AddTubeSuggestCounter += deltaTime;
        if (before + deltaTime >= suggestCheckTime) {
            ShowAddTubeSuggest();
        }
    }
}

// ---- hint -----------------------------------------------------------------------------------

Solve::AutoSolve* GameController::AutoSolver() const {
    return m_AutoSolver.Get();
}

void GameController::SetLockAllClick(bool isOn) {
    if (UIGroup* ui = UI()) {
        if (engine::GameObject* blocker = ui->lockAllClick.Get()) {
            blocker->SetActive(isOn);
        }
    }
}

void GameController::OnHintClick() {
    // The solver needs a settled board, so a hint is refused during a pour, while another hint
    // runs and after the win was raised.
    if (IsLockButton() || m_IsHintRunning || m_IsWinRaised) {
        return;
    }
    if (Game().IsHaveHintSkill()) {
        HintBySkill();
        return;
    }
    Hint({}, {});
}

void GameController::Hint(std::function<void(HintResult)> onComplete, std::function<void()> onRunResultDone) {
    SetLockAllClick(true);
    CancelSelection();
    // Set before the routine starts, because the routine clears it when it ends; setting it
    // afterwards could overwrite that and leave the hint marked as running.
    m_IsHintRunning = true;
    m_HintRoutine = StartRoutine(IERunResultHint(std::move(onComplete), std::move(onRunResultDone)));
}

// Both callbacks are taken by value so that they live in the coroutine's frame; references to
// Hint's arguments would dangle after the first wait.
engine::Routine GameController::IERunResultHint(std::function<void(HintResult)> onComplete,
                                                std::function<void()> onRunResultDone) {
    Solve::AutoSolve* solver = AutoSolver();
    if (solver == nullptr) {
        platform::LogError("Hint: no solver in the scene");
        SetLockAllClick(false);
        m_IsHintRunning = false;
        co_return;
    }
    solver->SolveCurrentLevel();
    // Longest wait for a result, in seconds, summed from frame times. The loading popup comes in
    // only after 1 second, so a search that ends sooner never shows it.
    constexpr float kTimeout = 3.0f;
    float time = 0.0f;
    PopupLoadingHint* loading = UI() != nullptr ? UI()->GetPopup<PopupLoadingHint>() : nullptr;
    // A search that ends early (a proof that no solution exists) ends the wait too.
    while (solver->IsRunnig() && !solver->IsHaveResult() && time < kTimeout) {
        co_await engine::NextFrame{};
        time += engine::Time::deltaTime();
        if (time > 1.0f && loading != nullptr && !loading->IsShowing()) {
            loading->Show();
        }
    }
    SetLockAllClick(false);
    // Needed after a timeout, when the search is still running; the result is then read from a
    // stopped solver.
    solver->StopSolveLevel();
    if (loading != nullptr) {
        loading->Hide();
    }
    // An empty solution has no move to play, so it is treated like no result.
    if (solver->IsHaveResult() && !solver->BestSolve().empty()) {
        if (onComplete) {
            onComplete(HintResult::HaveResult);
        }
        // Locked again while the found moves are played. The done callback runs before the lock is
        // lifted, so SaveLevelHint records the board before the player can tap it.
        SetLockAllClick(true);
        solver->RunResult(5, [this, done = std::move(onRunResultDone)] {
            if (done) {
                done();
            }
            SetLockAllClick(false);
            m_IsHintRunning = false;
        });
        co_return;
    }
    m_IsHintRunning = false;
    ShowNoHint(solver->Verdict());
    // The offer depends on what is left to try: once the extra tube was used only a restart is
    // offered, otherwise the extra tube is.
    if (PlayerData().isAddOneTube) {
        platform::Log("Can't solve, restart level");
        if (onComplete) {
            onComplete(HintResult::OfferRetart);
        }
    } else {
        platform::Log("Can't Solve, hint add more tube");
        if (onComplete) {
            onComplete(HintResult::OfferAddTube);
        }
    }
}

void GameController::ShowNoHint(Solve::SolveVerdict verdict) {
    // Only a finished proof may say there is no solution. Any other verdict gets the weaker
    // message and does not bring up the hand.
    const bool isProved = verdict == Solve::SolveVerdict::Unsolvable;
    const std::string message = isProved ? "No solution from here" : "Could not find a solution in time";
    platform::Log("Hint: " + message);
    UIGroup* ui = UI();
    if (ui == nullptr) {
        return;
    }
    if (GroupInvalidMove* panel = ui->InvalidMove()) {
        // The type needs its namespace here because the member function Game() hides the class
        // name.
        const Orlix::Game& game = Game();
        panel->Show(game.invalidAnimMoveTime, game.invalidAnimStayTime, message, {});
    }
    // From a dead end the way on is an undo or the extra tube: the hand points at the extra
    // tube while it can still be added.
    GamePlayUIGroup* screen = PlayScreen(ui);
    if (isProved && screen != nullptr && !screen->IsAddTubeDisabled()) {
        if (engine::GameObject* hand = screen->handAddTube.Get()) {
            hand->SetActive(true);
        }
    }
}

void GameController::SaveLevelHint() {
    if (!Game().isHaveResetLevelHint) {
        return;
    }
    platform::Log("Save last hint");
    PlayerSecret& player = PlayerData();
    player.SaveLevelHint();
    // The board as it stands after the hint, so that replaying this level starts from it; the
    // extra tube, when on the board beyond the level's own tubes, counts in numberTube. A board
    // replayed from an earlier hint counts its extra tube already (isAddOneTube stays set), so it
    // is not counted twice.
    LevelData board;
    // More active tubes than the level dealt means the extra one was added. With 10 dealt and 11
    // active, 11 is saved; replaying that board deals 11 with 11 active, so the number stays 11.
    const bool isExtraTubeOnBoard = static_cast<int>(m_ListTubeActive.size()) > m_LevelData.numberTube;
    board.numberTube = m_LevelData.numberTube + (isExtraTubeOnBoard ? 1 : 0);
    for (const Tube* tube : m_ListTubeActive) {
        const std::vector<int> layers = tube->ListColorId();
        // The layers are stored in the reverse of ListColorId's order: colours 1, 2, 2 are saved
        // as 2, 2, 1.
        board.tubes.push_back(TubeData{std::vector<int>(layers.rbegin(), layers.rend())});
    }
    player.lastLevelHintData = std::move(board);
}

}  // namespace Orlix
