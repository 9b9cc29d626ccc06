#include "scene/GameSession.h"

#include <limits>

#include "ads/AdOverlayView.h"
#include "config/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "framework/Controllers.h"
#include "gameplay/GameController.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/Tube.h"
#include "levels/Solve/AutoSolve.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"
#include "ui/GamePopups.h"
#include "ui/GroupGameOver.h"
#include "ui/UIGroup.h"

namespace Orlix {

void GameSession::LocateController() {
    Controllers::Add<GameSession>(this);
}

void GameSession::BehaviourStart() {
    if (overrides.empty()) {
        return;
    }
    for (const auto& [name, value] : overrides) {
        if (!Game().SetField(name, value)) {
            platform::LogError("--set " + name + "=" + value + " was refused");
        }
    }
    // What the A/B step showed for its values follows the overridden ones.
    UpdateAbTestAdOneTube();
    UpdateAbTestUndo();
    if (GamePlayGroup* play = GamePlay()) {
        play->UpdateABTestWaterBall();
    }
    PlayerData().SetMinorFreeAddTube(Game().isFreeMinorTube);
}

void GameSession::BehaviourUpdate(float deltaTime) {
    Orlix::UIGroup* ui = UI();
    const bool isShowingEnd = ui != nullptr && ui->IsLevelEndShowing();
    if (m_WasShowingEnd && !isShowingEnd) {
        ++m_WonLevels;
        platform::Log("Won levels: " + std::to_string(m_WonLevels));
        if (levelLimit > 0 && m_WonLevels >= levelLimit) {
            if (engine::Engine* engine = engine::Engine::Current()) {
                engine->Quit();
            }
        }
    }
    m_EndShownTime = isShowingEnd ? m_EndShownTime + deltaTime : 0.0f;
    m_WasShowingEnd = isShowingEnd;
    if (!autoplay || !m_AutoplayFault.empty()) {
        return;
    }
    WatchLevelProgress(deltaTime);
    if (WatchAdvert()) {
        // The screen under the advert waits its moment again once the advert is gone.
        m_EndShownTime = 0.0f;
        return;
    }
    if (!isShowingEnd) {
        m_TookGiftOffer = false;
    }
    if (isShowingEnd) {
        m_AutoState = AutoState::Idle;
        // The level gift's advert offer is taken once per level end.
        Orlix::GroupGameOver* end = ui->gameOverGroup.Get();
        engine::Button* gift = end != nullptr && end->IsShowing() ? end->buttonGetGift.Get() : nullptr;
        if (!m_TookGiftOffer && gift != nullptr && gift->gameObject()->activeInHierarchy() && gift->IsClickable()) {
            m_TookGiftOffer = true;
            m_EndShownTime = 0.0f;
            gift->Click();
            return;
        }
        // A rating question over the level end is declined, as a hurried player would.
        PopupRating* rating = ui->GetPopup<PopupRating>();
        if (rating != nullptr && rating->gameObject()->activeSelf() &&
            rating->buttonNoThank.Get() != nullptr) {
            rating->buttonNoThank.Get()->Click();
        }
        if (m_EndShownTime >= kNextDelay) {
            if (engine::Button* next = ui->LevelEndNextButton()) {
                next->Click();
            }
        }
        return;
    }
    // The bonus-level offer is taken up once its Skip has appeared, so a run sees both kinds of level.
    PopupBonusLevel* bonus = ui != nullptr ? ui->GetPopup<PopupBonusLevel>() : nullptr;
    if (bonus != nullptr && bonus->gameObject()->activeSelf() && bonus->btnSkip.Get() != nullptr &&
        bonus->btnSkip.Get()->gameObject()->activeSelf() && bonus->btnPlay.Get() != nullptr) {
        bonus->btnPlay.Get()->Click();
        return;
    }
    // A level that opens on its preview (lives on) is started as a player would.
    PopupLevelPreview* preview = ui != nullptr ? ui->GetPopup<PopupLevelPreview>() : nullptr;
    if (preview != nullptr && preview->gameObject()->activeSelf() && preview->btnStart.Get() != nullptr) {
        preview->btnStart.Get()->Click();
    }
    StepAutoplay();
}

void GameSession::WatchLevelProgress(float deltaTime) {
    const PlayerSecret& player = PlayerData();
    if (player.level != m_AutoLevel || player.isInBonusLevel != m_AutoLevelIsBonus) {
        m_AutoLevel = player.level;
        m_AutoLevelIsBonus = player.isInBonusLevel;
        m_AutoLevelSeconds = 0.0f;
        m_AutoRestarts = 0;
        return;
    }
    m_AutoLevelSeconds += deltaTime;
    if (m_AutoLevelSeconds > kLevelStallSeconds) {
        FailAutoplay("not won in " + std::to_string(static_cast<int>(kLevelStallSeconds)) + " s of game time");
    }
}

void GameSession::FailAutoplay(const std::string& why) {
    const PlayerSecret& player = PlayerData();
    m_AutoplayFault = std::string("level ") + std::to_string(player.levelUser()) +
                      (player.isInBonusLevel ? " (bonus level)" : "") + ": " + why;
    platform::LogWarning("Autoplay stopped: " + m_AutoplayFault);
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine->Quit();
    }
}

bool GameSession::WatchAdvert() {
    const auto display = sdk::AdNetwork::CurrentDisplay();
    if (!display) {
        return false;
    }
    // Watched as a player would: to the end of its countdown, then closed with its close button.
    const bool isDone = display->CanClose() && display->IsWatchedToEnd();
    auto* view = m_AdView.Get();
    engine::GameObject* close = view != nullptr ? view->closeButton.Get() : nullptr;
    if (isDone && close != nullptr && close->activeInHierarchy()) {
        if (auto* button = close->GetComponent<engine::Button>()) {
            button->Click();
        }
    }
    return true;
}

void GameSession::StepAutoplay() {
    auto* controller = Controllers::Get<Orlix::GameController>();
    auto* solver = m_Solver.Get();
    if (controller == nullptr || solver == nullptr) {
        return;
    }
    switch (m_AutoState) {
        case AutoState::Idle:
            if (controller->IsLockButton() || controller->IsHintRunning()) {
                break;
            }
            // A selection left over from a playback (a ball still held, say) is put back first,
            // by tapping it again as a player would.
            if (Orlix::Tube* selected = controller->TubeOut()) {
                controller->TubeClickAction(selected->Id());
                break;
            }
            solver->SolveCurrentLevel();
            m_AutoState = AutoState::Searching;
            break;
        case AutoState::Searching:
            if (solver->IsRunnig() && !solver->IsHaveResult()) {
                break;
            }
            solver->StopSolveLevel();
            if (solver->IsHaveResult() && !solver->BestSolve().empty()) {
                // The whole solution: a fresh search after part of one may undo its progress.
                m_AutoState = AutoState::Playing;
                m_PlayStartSteps = controller->StepCount();
                m_PlayMoves = static_cast<int>(solver->BestSolve().size());
                solver->RunResult(std::numeric_limits<int>::max(), [this] {
                    m_AutoState = AutoState::Idle;
                    // Every played move is one undo step; a move the board refused left none.
                    const auto* game = Controllers::Get<Orlix::GameController>();
                    const int played = game != nullptr ? game->StepCount() - m_PlayStartSteps : 0;
                    if (played < m_PlayMoves && !(game != nullptr && game->IsWin())) {
                        FailAutoplay("the board refused " + std::to_string(m_PlayMoves - played) + " of the " +
                                     std::to_string(m_PlayMoves) + " hint moves");
                    }
                });
            } else if (solver->Verdict() == Orlix::Solve::SolveVerdict::Unsolvable &&
                       !PlayerData().isAddOneTube) {
                platform::Log("Autoplay: no solution from here, adding a tube");
                m_AutoState = AutoState::Idle;
                controller->OnAddTubeClick();
            } else {
                platform::Log("Autoplay: no solution from here, restarting the level");
                if (++m_AutoRestarts > kMostRestarts) {
                    FailAutoplay("the solver found no way after " + std::to_string(kMostRestarts) + " restarts");
                    return;
                }
                m_AutoState = AutoState::Idle;
                controller->OnRestartClick();
            }
            break;
        case AutoState::Playing:
            break;
    }
}

}  // namespace Orlix
