// The three move styles, highlighting, the wrong-move message, the win test, the level end and the
// next level of the game controller.
#include <algorithm>
#include <string>

#include "analytics/AnalyticEvent.h"
#include "engine/tween/Tweens.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "framework/PrefabHelper.h"
#include "gameplay/Game.h"
#include "gameplay/GameController.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/Tube.h"
#include "gameplay/TubeMotion.h"
#include "levels/Solve/AutoSolve.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"
#include "services/ServicesController.h"
#include "ui/GamePopups.h"
#include "ui/UIGroup.h"

namespace Orlix {

void GameController::TubeClickAction(Tube* tube) {
    // Once the level is won the board waits for the level-end screen's next button.
    if (tube == nullptr || m_IsWinRaised) {
        return;
    }
    if (m_IsWaterBall) {
        OnClickTubeNew(tube);
    } else if (Game().isMultiTube) {
        OnClickTubeMulti(tube);
    } else {
        OnClickTube(tube);
    }
}

void GameController::TubeClickAction(int id) {
    for (Tube* tube : m_ListTubeActive) {
        if (tube->Id() == id) {
            TubeClickAction(tube);
            return;
        }
    }
}

void GameController::TutorialAdvance() {
    if (!m_IsTutorial) {
        return;
    }
    GamePlayGroup* play = GamePlay();
    if (m_TutIndex == 2) {
        if (play != nullptr) {
            play->HideTut();
        }
    } else if (m_TutIndex == 1) {
        m_TutIndex = 2;
        SetActiveButton(0, false);
        SetActiveButton(1, true);
        if (play != nullptr) {
            play->ShowTut(2);
        }
    }
}

void GameController::SetAnimationSpeed(float speed) {
    engine::Tweens::SetGlobalSpeed(speed);
}

void GameController::StartPour(Tube* source, Tube* target, std::function<void()> onEnd) {
    const bool isLeft = Motion(target)->RestPosition().x < 0.0f;
    Motion(source)->LiquidOut(isLeft, *target, std::move(onEnd));
}

// ---- single pour ----------------------------------------------------------------------------

void GameController::OnClickTube(Tube* tube) {
    if (m_IsLockClick) {
        OnClickTubeLocked(tube);
        return;
    }
    TutorialAdvance();
    if (Tube* out = m_TubeOut) {
        m_TubeIn = tube;
        if (tube == out) {
            m_IsLockClick = true;
            Motion(out)->ReturnTube(false, [this] { m_IsLockClick = false; });
            m_TubeOut = nullptr;
            m_TubeIn = nullptr;
            HighLighTubeValid(false);
        } else if (tube->IsCanTakeLiquid(out->TopLiquidColorId())) {
            m_IsLockClick = true;
            m_NumWrongMove = 0;
            SaveUndoStep(out, tube);
            m_TubePouring = out;
            HighLighTubeValid(false);
            StartPour(out, tube, [this] { OnPourEnd(); });
            m_TubeOut = nullptr;
        } else {
            ++m_NumWrongMove;
            ShowInvalidMove();
            m_IsLockClick = true;
            HighLighTubeValid(false);
            if (Game().isHaveInvalidMove) {
                Motion(out)->ReturnTube(false, [this] { m_IsLockClick = false; });
                m_TubeOut = nullptr;
            } else {
                Motion(out)->ReturnTube(false, {});
                m_TubeOut = tube;
                Motion(tube)->AnimChoosetube([this] {
                    m_IsLockClick = false;
                    HighLighTubeValid(true);
                });
            }
            m_TubeIn = nullptr;
        }
        return;
    }
    // A tube still settling back cannot be lifted; the tap would wait on a lift that never starts.
    if (tube->liquidCount() == 0 || Motion(tube)->IsLockWhenReturn()) {
        return;
    }
    m_TubeOut = tube;
    m_IsLockClick = true;
    Motion(tube)->AnimChoosetube([this] {
        m_IsLockClick = false;
        m_TubeQueue = nullptr;
        HighLighTubeValid(true);
    });
}

void GameController::OnClickTubeLocked(Tube* tube) {
    const Orlix::Game& game = Game();
    if (!game.isHaveDynamicPourSpeed || m_TubeIn == nullptr || m_TubeOut != nullptr) {
        return;
    }
    const bool isPourTube = tube == m_TubeIn || tube == m_TubePouring;
    if (!game.isDynamicPouringEnhanced && (isPourTube || tube->liquidCount() == 0)) {
        return;
    }
    SetAnimationSpeed(game.tweenScaleDynamicPouring);
    if (isPourTube) {
        m_TubeQueue = tube;
        return;
    }
    if (Motion(tube)->IsLockWhenReturn()) {
        return;
    }
    m_TubeQueue = nullptr;
    if (m_IsWaterBall) {
        SelectBall(tube, {});
        return;
    }
    m_TubeOut = tube;
    Motion(tube)->AnimChoosetube([this] { HighLighTubeValid(true); });
}

void GameController::OnPourEnd() {
    SetAnimationSpeed(1.0f);
    m_IsLockClick = false;
    m_TubePouring = nullptr;
    m_TubeIn = nullptr;
    ++Game().countMove;
    RaiseWinIfWon();
    platform::Log("End anim tube");
    if (Tube* queued = m_TubeQueue) {
        OnClickTube(queued);
    }
}

void GameController::RaiseWinIfWon() {
    if (m_IsWinRaised || !IsWin()) {
        return;
    }
    m_IsWinRaised = true;
    // A hint still playing back has nothing left to do on a won board.
    if (m_IsHintRunning) {
        if (Solve::AutoSolve* solver = AutoSolver()) {
            solver->StopRunResult();
        }
        m_IsHintRunning = false;
        SetLockAllClick(false);
    }
    RaiseFromHere(EventList::GamePlay::GAME_OVER);
    platform::Log("Win");
}

// ---- multi pour -----------------------------------------------------------------------------

void GameController::OnClickTubeMulti(Tube* tube) {
    TutorialAdvance();
    if (std::find(m_ListTubePouring.begin(), m_ListTubePouring.end(), tube) != m_ListTubePouring.end()) {
        return;
    }
    if (Tube* out = m_TubeOut) {
        // The selection is on its way back: its put-back decides, not this tap.
        if (Motion(out)->IsLockWhenReturn()) {
            return;
        }
        m_IsLockClick = true;
        if (tube == out || !tube->IsCanTakeLiquid(out->TopLiquidColorId())) {
            if (tube != out) {
                ++m_NumWrongMove;
                m_TubeIn = tube;
                ShowInvalidMove();
                m_TubeIn = nullptr;
            }
            Motion(out)->ReturnTube(false, [this] {
                m_IsLockClick = false;
                HighLighTubeValid(false);
                m_TubeOut = nullptr;
            });
            return;
        }
        m_NumWrongMove = 0;
        HighLighTubeValid(false);
        ++m_ListTubeIn[tube];
        m_ListTubePouring.push_back(out);
        SaveUndoStep(out, tube);
        StartPour(out, tube, [this, out] { OnPourEndMulti(out); });
        for (const auto& [receiving, count] : m_ListTubeIn) {
            (void)count;
            receiving->gameObject()->SetAsLastSibling();
        }
        m_TubeOut = nullptr;
        return;
    }
    if (m_ListTubeIn.count(tube) != 0) {
        SetAnimationSpeed(6.0f);
        m_TubeQueue = tube;
        return;
    }
    if (tube->liquidCount() == 0 || Motion(tube)->IsLockWhenReturn()) {
        return;
    }
    m_TubeOut = tube;
    m_IsLockClick = true;
    Motion(tube)->AnimChoosetube([this] {
        HighLighTubeValid(true);
        if (m_ListTubePouring.empty()) {
            m_IsLockClick = false;
        }
    });
}

void GameController::OnPourEndMulti(Tube* source) {
    m_ListTubePouring.erase(std::remove(m_ListTubePouring.begin(), m_ListTubePouring.end(), source),
                            m_ListTubePouring.end());
    ++Game().countMove;
    if (!m_ListTubePouring.empty()) {
        return;
    }
    SetAnimationSpeed(1.0f);
    m_IsLockClick = false;
    if (Tube* queued = m_TubeQueue) {
        OnClickTubeMulti(queued);
    }
    m_TubeQueue = nullptr;
    RaiseWinIfWon();
}

void GameController::RemoveTubeIn(Tube* tube) {
    auto it = m_ListTubeIn.find(tube);
    if (it == m_ListTubeIn.end()) {
        return;
    }
    if (--it->second <= 0) {
        m_ListTubeIn.erase(it);
    }
}

void GameController::ShowAddTubeSuggestNoMove() {
    if (Game().isHaveAddTubeSuggest) {
        ShowAddTubeSuggest();
    }
}

// ---- ball -----------------------------------------------------------------------------------

void GameController::SelectBall(Tube* tube, std::function<void()> onUp) {
    m_TubeOut = tube;
    GamePlayGroup* play = GamePlay();
    engine::GameObject* ball = play != nullptr ? play->CloneNewBall() : nullptr;
    m_WaterBall = engine::ObjectHandle<engine::GameObject>(ball);
    m_ColorBallId = tube->TopLiquidColorId();
    Motion(tube)->AnimChooseTubeWaterBall(ball, std::move(onUp));
    SplashNewWater();
}

void GameController::OnClickTubeNew(Tube* tube) {
    if (m_IsLockClick) {
        OnClickTubeLocked(tube);
        return;
    }
    TutorialAdvance();
    if (Tube* out = m_TubeOut) {
        m_TubeIn = tube;
        engine::GameObject* ball = m_WaterBall.Get();
        m_WaterBall = {};
        if (tube == out) {
            m_IsLockClick = true;
            Motion(out)->LiquidInWaterBall2(
                ball, m_ColorBallId, [this] { m_IsLockClick = false; }, true);
            m_TubeOut = nullptr;
        } else if (tube->IsCanTakeLiquid(m_ColorBallId)) {
            m_IsLockClick = true;
            SaveUndoStep(out, tube);
            m_TubePouring = out;
            Motion(tube)->LiquidInWaterBall2(
                ball, m_ColorBallId, [this, out] { OnBallEnd(out); }, false);
            m_TubeOut = nullptr;
        } else {
            m_IsLockClick = true;
            Motion(out)->LiquidInWaterBall2(ball, m_ColorBallId, {}, true);
            SelectBall(tube, [this] { m_IsLockClick = false; });
            m_TubeIn = nullptr;
        }
        return;
    }
    if (tube->liquidCount() == 0) {
        return;
    }
    m_IsLockClick = true;
    SelectBall(tube, [this] { m_IsLockClick = false; });
}

void GameController::OnBallEnd(Tube* source) {
    source->RemoveTopLiquid();
    SetAnimationSpeed(1.0f);
    m_IsLockClick = false;
    m_TubePouring = nullptr;
    m_TubeIn = nullptr;
    ++Game().countMove;
    RaiseWinIfWon();
    platform::Log("End anim tube");
    if (Tube* queued = m_TubeQueue) {
        OnClickTubeNew(queued);
    }
}

void GameController::SplashNewWater() {
    // The ball wave is drawn by the water effects, which the play group does not carry yet; the
    // routine that lowers it is restarted here so a new ball always starts a fresh wave.
    StopRoutine(m_NewWaterOutCorou);
    m_NewWaterOutCorou = {};
}

// ---- highlighting, messages, win ------------------------------------------------------------

void GameController::HighLighTubeValid(bool isActiveHighLight) {
    const bool isDimming =
        isActiveHighLight && m_NumWrongMove > 1 && Game().isHaveInvalidMove && m_TubeOut != nullptr;
    for (Tube* tube : m_ListTubeActive) {
        bool isNormal = true;
        if (isDimming && tube != m_TubeOut) {
            isNormal = tube->IsCanTakeLiquid(m_TubeOut->TopLiquidColorId());
        }
        if (TubeMotion* motion = Motion(tube)) {
            motion->HighLightTube(isNormal);
        }
    }
}

void GameController::ShowInvalidMove() {
    const Orlix::Game& game = Game();
    if (!game.isHaveInvalidMove) {
        return;
    }
    const std::string message =
        m_TubeIn != nullptr && m_TubeIn->IsTubeFull() ? "Tube Is Full" : "Wrong Color";
    if (UIGroup* ui = UI()) {
        if (GroupInvalidMove* panel = ui->InvalidMove()) {
            panel->Show(game.invalidAnimMoveTime, game.invalidAnimStayTime, message, {});
        }
    }
}

bool GameController::IsWin() const {
    if (m_ListTubeActive.empty()) {
        return false;
    }
    return std::all_of(m_ListTubeActive.begin(), m_ListTubeActive.end(),
                       [](const Tube* tube) { return tube->IsComplete(); });
}

void GameController::ShowGameOver(bool isWin) {
    (void)isWin;
    if (GamePlayGroup* play = GamePlay()) {
        play->StartConfetti();
    }
    if (UIGroup* ui = UI()) {
        // The level-gift screen comes with the level-end screens; until it exists the older screen
        // serves both settings, so a won level always offers its next button.
        if (GameOverGroup* screen = ui->OldGameOverScreen()) {
            screen->Show();
        }
    }
    PlayerData().Haptic();
    if (ServicesController* services = Services()) {
        services->PushEvent(TrackingEvent::GameOver(Game().countMove));
    }
}

// ---- next level -----------------------------------------------------------------------------

void GameController::OnClickNextGameOver() {
    PlayerSecret& player = PlayerData();
    const Orlix::Game& game = Game();
    // The screen closes with the press, so a second press (while the bonus-level offer opens, say)
    // cannot move the level counter twice.
    if (UIGroup* ui = UI()) {
        if (GameOverGroup* screen = ui->OldGameOverScreen()) {
            screen->Hide();
        }
    }
    player.isAddOneTube = false;
    player.ResetMinorTubeSize();
    if (!player.isInBonusLevel) {
        ++player.level;
    }
    if (game.isHaveLevelSlide) {
        if (GamePlayGroup* play = GamePlay()) {
            play->DoCreateLevelSlide();
        }
        SetActionTube();
    }
    if (!game.IsHaveBonusLevel()) {
        RaiseFromHere(EventList::GamePlay::INIT_LEVEL);
    }
    if (player.LevelName() > 2) {
        RaiseFromHere(EventList::GamePlay::ON_SHOW_FULL_ADS);
        if (game.IsShowBonusLevel(player.level, player.isInBonusLevel)) {
            PopupBonusLevel* popup = UI() != nullptr ? UI()->GetPopup<PopupBonusLevel>() : nullptr;
            if (popup != nullptr) {
                popup->Show();
                return;
            }
            platform::LogError("OnClickNextGameOver: no bonus-level popup; the offer is skipped");
        } else {
            player.isInBonusLevel = false;
        }
    }
    if (game.IsHaveBonusLevel()) {
        RaiseFromHere(EventList::GamePlay::INIT_LEVEL);
    }
}

void GameController::OnPlayBonusLevelClick() {
    auto start = [this] {
        PushLevelEvent(TrackingEvent::kBonusLevelPlay);
        PlayerData().isInBonusLevel = true;
        RaiseFromHere(EventList::GamePlay::INIT_LEVEL);
        if (PopupBonusLevel* popup = UI() != nullptr ? UI()->GetPopup<PopupBonusLevel>() : nullptr) {
            popup->Hide();
        }
    };
    if (Game().isHaveBonusLevelWatchAds) {
        if (ServicesController* services = Services()) {
            services->ShowRewardAds(start, {}, true);
        }
        return;
    }
    start();
}

void GameController::OnSkipBonusLevelClick() {
    PushLevelEvent(TrackingEvent::kBonusLevelSkip);
    if (PopupBonusLevel* popup = UI() != nullptr ? UI()->GetPopup<PopupBonusLevel>() : nullptr) {
        popup->Hide();
    }
    RaiseFromHere(EventList::GamePlay::INIT_LEVEL);
}

void GameController::OnBackBonusLevelClick() {
    if (!PlayerData().isInBonusLevel) {
        return;
    }
    if (PopupQuitBonusLevel* popup = UI() != nullptr ? UI()->GetPopup<PopupQuitBonusLevel>() : nullptr) {
        popup->Show();
    }
}

void GameController::ReturnTubeSelect() {
    if (Tube* out = m_TubeOut) {
        Motion(out)->ReturnTube(true, {});
        m_TubeOut = nullptr;
    }
}

}  // namespace Orlix
