// The three move styles, highlighting, the wrong-move message, the win test, the level end and the
// next level of the game controller.
#include <algorithm>
#include <string>

#include "analytics/LevelEvents.h"
#include "config/Game.h"
#include "effects/GenerateWave.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/Controllers.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "l10n/LocalizationWrapper.h"
#include "framework/PrefabHelper.h"
#include "gameplay/GameController.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/Tube.h"
#include "levels/Solve/AutoSolve.h"
#include "platform/Log.h"
#include "player/DataController.h"
#include "player/PlayerSecret.h"
#include "services/ServicesController.h"
#include "shop/CosmeticsArt.h"
#include "shop/GameResources.h"
#include "ui/GamePopups.h"
#include "ui/UIGroup.h"

namespace Orlix {

namespace {

// The picture of a ball copy; nullptr without a copy.
engine::Image* BallImage(engine::GameObject* ball) {
    return ball != nullptr ? ball->GetComponent<engine::Image>() : nullptr;
}

// The ball takes a picture of the player's ball set (the tube tints it in the layer's colour); the
// plain white ball without a set.
void ShowBallSet(engine::Image* ball, int colorId) {
    const std::vector<ListBallInTheme>& sets = Orlix::Pool::Get<GameResources>()->listBallSprite;
    const int set = Orlix::Pool::Get<PlayerSecret>()->currentBallType;
    if (ball == nullptr || set < 0 || set >= static_cast<int>(sets.size()) ||
        sets[static_cast<std::size_t>(set)].sprites.empty()) {
        return;
    }
    const std::vector<engine::SpriteRef>& sprites = sets[static_cast<std::size_t>(set)].sprites;
    const engine::SpriteRef& sprite = sprites[static_cast<std::size_t>(std::max(colorId, 0)) % sprites.size()];
    CosmeticsArt::Ensure(sprite.name);
    ball->SetSprite(sprite);
}

// The ball wave: the wave strip of the play group's newDynamicWaterOut, when it has one.
GenerateWave* BallWave(GamePlayGroup* play) {
    engine::GameObject* object = play != nullptr ? play->newDynamicWaterOut.Get() : nullptr;
    return object != nullptr ? object->GetComponent<GenerateWave>() : nullptr;
}

// Lowers the ball wave from `start` to 0 over one second of game time.
engine::Routine LowerBallWave(engine::ObjectHandle<GenerateWave> wave, float start) {
    if (GenerateWave* w = wave.Get()) {
        w->waveHeight = start;
    }
    float height = start;
    while (height > 0.0f) {
        co_await engine::NextFrame{};
        GenerateWave* w = wave.Get();
        if (w == nullptr) {
            co_return;
        }
        height = std::max(0.0f, height - start * engine::Time::deltaTime());
        w->waveHeight = height;
    }
}

}  // namespace

// Common entry for taps, which picks the move style: the ball style comes before multi pour, and
// single pour is the fallback. In each style a first tap selects m_TubeOut and a second one names
// the target.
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

// Goes through the overload above, so a tap by id meets the same checks. An id that is not on the
// active board is ignored.
void GameController::TubeClickAction(int id) {
    for (Tube* tube : m_ListTubeActive) {
        if (tube->Id() == id) {
            TubeClickAction(tube);
            return;
        }
    }
}

// Step 1 lets the player tap tube 0; that tap moves to step 2, where only the buttons of tubes 0
// and 1 are swapped. The next tap, at step 2, hides the tutorial.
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
    // The source tilts towards the target: left when the target's centre is left of the board's.
    const bool isLeft = target->GetAnchorPos(Tube::DEFAULT_PIVOT).x < 0.0f;
    source->LiquidOut(isLeft, target, std::move(onEnd));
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
            out->ReturnTube(false, [this] { m_IsLockClick = false; });
            m_TubeOut = nullptr;
            m_TubeIn = nullptr;
            HighLighTubeValid(false);
        } else if (tube->IsCanTakeLiquid(out->TopLiquidColorId())) {
            m_IsLockClick = true;
            m_NumWrongMove = 0;
            // Saved before StartPour, while neither tube has been touched by the move.
            SaveUndoStep(out, tube);
            m_TubePouring = out;
            HighLighTubeValid(false);
            StartPour(out, tube, [this] { OnPourEnd(); });
            // m_TubeOut is freed at once while m_TubeIn and m_TubePouring stay set until the pour
            // ends. OnClickTubeLocked recognises a running pour by this combination.
            m_TubeOut = nullptr;
        } else {
            ++m_NumWrongMove;
            ShowInvalidMove();
            m_IsLockClick = true;
            HighLighTubeValid(false);
            // With the wrong-move message on, the selection is just put back. Without it, the
            // tapped tube becomes the new selection, and the lock lasts until that tube is up.
            if (Game().isHaveInvalidMove) {
                out->ReturnTube(false, [this] { m_IsLockClick = false; });
                m_TubeOut = nullptr;
            } else {
                // No callback here, because the lift of the other tube is the one that releases
                // the lock.
                out->ReturnTube(false, {});
                m_TubeOut = tube;
                tube->AnimChoosetube([this] {
                    m_IsLockClick = false;
                    HighLighTubeValid(true);
                });
            }
            m_TubeIn = nullptr;
        }
        return;
    }
    LiftTube(tube, [this] {
        m_IsLockClick = false;
        m_TubeQueue = nullptr;
        HighLighTubeValid(true);
    });
}

// Selects and locks in one step, so whenUp has to release the lock. When the tube is empty or
// settling, neither happens and whenUp is dropped.
void GameController::LiftTube(Tube* tube, std::function<void()> whenUp) {
    // A tube still settling back cannot be lifted either: the tap would wait on a lift that never
    // starts.
    if (tube->liquidCount() == 0 || tube->IsLockTubeWhenReturn()) {
        return;
    }
    m_TubeOut = tube;
    m_IsLockClick = true;
    tube->AnimChoosetube(std::move(whenUp));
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
    // An empty tube (reachable here with the enhanced speed-up) has nothing to pour: it speeds the
    // pour up, as any tap does, but is never selected, as in the unlocked path.
    if (tube->IsLockTubeWhenReturn() || tube->liquidCount() == 0) {
        return;
    }
    m_TubeQueue = nullptr;
    if (m_IsWaterBall) {
        SelectBall(tube, {});
        return;
    }
    m_TubeOut = tube;
    tube->AnimChoosetube([this] { HighLighTubeValid(true); });
}

void GameController::OnPourEnd() {
    // The move is closed first: with the lock still set, the replayed tap would land in
    // OnClickTubeLocked again.
    FinishSingleMove();
    if (Tube* queued = m_TubeQueue) {
        OnClickTube(queued);
    }
}

// Shared end of a pour and of a ball move. m_TubeOut is not touched, so a tube selected during the
// animation stays selected.
void GameController::FinishSingleMove() {
    SetAnimationSpeed(1.0f);
    m_IsLockClick = false;
    m_TubePouring = nullptr;
    m_TubeIn = nullptr;
    ++Game().countMove;
    RaiseWinIfWon();
    platform::Log("End anim tube");
}

void GameController::RaiseWinIfWon() {
    if (m_IsWinRaised || !IsWin()) {
        return;
    }
    // Set before the event is raised, so a further call cannot raise GAME_OVER twice;
    // ResetMoveState clears it for the next level.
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
        if (out->IsLockTubeWhenReturn()) {
            return;
        }
        m_IsLockClick = true;
        if (tube == out || !tube->IsCanTakeLiquid(out->TopLiquidColorId())) {
            if (tube != out) {
                ++m_NumWrongMove;
                // ShowInvalidMove reads m_TubeIn to choose between the full-tube and wrong-colour
                // messages, so it is set just for that call.
                m_TubeIn = tube;
                ShowInvalidMove();
                m_TubeIn = nullptr;
            }
            // The selection is kept until the put-back ends; until then the IsLockTubeWhenReturn
            // test above turns further taps away.
            out->ReturnTube(false, [this] {
                m_IsLockClick = false;
                HighLighTubeValid(false);
                m_TubeOut = nullptr;
            });
            return;
        }
        m_NumWrongMove = 0;
        HighLighTubeValid(false);
        // A first pour creates the entry at 0 and raises it to 1; a second source aimed at the
        // same tube makes it 2.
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
    // A tube that is still receiving cannot be lifted, so the tap is queued and the pours are sped
    // up until the last one ends.
    if (m_ListTubeIn.count(tube) != 0) {
        SetAnimationSpeed(6.0f);
        m_TubeQueue = tube;
        return;
    }
    LiftTube(tube, [this] {
        HighLighTubeValid(true);
        // While other pours run the lock stays set; OnPourEndMulti releases it after the last one.
        if (m_ListTubePouring.empty()) {
            m_IsLockClick = false;
        }
    });
}

void GameController::OnPourEndMulti(Tube* source) {
    m_ListTubePouring.erase(std::remove(m_ListTubePouring.begin(), m_ListTubePouring.end(), source),
                            m_ListTubePouring.end());
    ++Game().countMove;
    // Each pour counts as a move, but the speed, the lock, the queued tap and the win test wait
    // for the last one to end. With three pours running, the first two endings stop here.
    if (!m_ListTubePouring.empty()) {
        return;
    }
    SetAnimationSpeed(1.0f);
    m_IsLockClick = false;
    if (Tube* queued = m_TubeQueue) {
        OnClickTubeMulti(queued);
    }
    // Cleared after the replay, so the same tap is not repeated at the end of a later pour.
    m_TubeQueue = nullptr;
    RaiseWinIfWon();
}

void GameController::RemoveTubeIn(Tube* tube) {
    auto it = m_ListTubeIn.find(tube);
    if (it == m_ListTubeIn.end()) {
        return;
    }
    // An entry must go when its count reaches 0, because OnClickTubeMulti treats the mere presence
    // of a key as a pour still arriving.
    if (--it->second <= 0) {
        m_ListTubeIn.erase(it);
    }
}

void GameController::ShowAddTubeSuggestNoMove() {
    // The tube has checked the flag and the board; a won board needs no extra tube.
    if (Game().isHaveAddTubeSuggest && !m_IsWinRaised && !IsWin()) {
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
    ShowBallSet(BallImage(ball), m_ColorBallId);
    tube->AnimChooseTubeWaterBall(BallImage(ball), std::move(onUp));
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
        // The handle is released before the branches because a wrong move selects a new ball while
        // this one is still flying back.
        m_WaterBall = {};
        if (tube == out) {
            m_IsLockClick = true;
            // The last argument tells a ball going back to its own tube (true) from one moving to
            // another tube (false).
            out->LiquidInWaterBall2(
                BallImage(ball), m_ColorBallId, [this] { m_IsLockClick = false; }, true);
            m_TubeOut = nullptr;
        } else if (tube->IsCanTakeLiquid(m_ColorBallId)) {
            m_IsLockClick = true;
            SaveUndoStep(out, tube);
            m_TubePouring = out;
            // Both tubes are captured by value, since m_TubeOut is cleared below and may name
            // another tube by the time the ball lands.
            tube->LiquidInWaterBall2(
                BallImage(ball), m_ColorBallId, [this, out, tube] { OnBallEnd(out, tube); }, false);
            m_TubeOut = nullptr;
        } else {
            m_IsLockClick = true;
            // The old ball has to be sent home before SelectBall, which overwrites m_ColorBallId
            // with the new tube's colour.
            out->LiquidInWaterBall2(BallImage(ball), m_ColorBallId, {}, true);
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

void GameController::OnBallEnd(Tube* source, Tube* target) {
    // The source gives up its top liquid only now that the ball has landed. This comes before
    // FinishSingleMove, whose win test looks at the contents of the tubes.
    source->RemoveTopLiquid();
    // Both tubes accept by their new top colours again (any colour once empty).
    source->ResetColorLiquidInComing();
    target->ResetColorLiquidInComing();
    FinishSingleMove();
    if (Tube* queued = m_TubeQueue) {
        OnClickTubeNew(queued);
    }
}

void GameController::SplashNewWater() {
    // A wave still being lowered is stopped first; otherwise two routines would write the same
    // height in turn.
    StopRoutine(m_NewWaterOutCorou);
    m_NewWaterOutCorou = {};
    if (GenerateWave* wave = BallWave(GamePlay())) {
        m_NewWaterOutCorou =
            StartRoutine(LowerBallWave(engine::ObjectHandle<GenerateWave>(wave), m_NewWaterOutHeightStart));
    }
}

// ---- highlighting, messages, win ------------------------------------------------------------

void GameController::HighLighTubeValid(bool isActiveHighLight) {
    // Dimming starts with the second wrong move in a row, as the counter must exceed 1 and a valid
    // pour sets it back to 0. Then tubes that cannot take the selected colour are dimmed, while
    // the selected one stays normal.
    const bool isDimming =
        isActiveHighLight && m_NumWrongMove > 1 && Game().isHaveInvalidMove && m_TubeOut != nullptr;
    for (Tube* tube : m_ListTubeActive) {
        bool isNormal = true;
        if (isDimming && tube != m_TubeOut) {
            isNormal = tube->IsCanTakeLiquid(m_TubeOut->TopLiquidColorId());
        }
        tube->HighLightTube(isNormal);
    }
}

void GameController::ShowInvalidMove() {
    const Orlix::Game& game = Game();
    if (!game.isHaveInvalidMove) {
        return;
    }
    const std::string message = m_TubeIn != nullptr && m_TubeIn->IsTubeFull() ? "Tube Is Full" : "Wrong Color";
    if (UIGroup* ui = UI()) {
        if (GroupInvalidMove* panel = ui->InvalidMove()) {
            panel->Show(game.invalidAnimMoveTime, game.invalidAnimStayTime, message, {});
        }
    }
}

bool GameController::IsWin() const {
    // all_of is true for an empty range, so without this test a board with no tubes would count as
    // won.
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
        ui->ShowLevelEnd();
    }
    PlayerData().Haptic();
    if (ServicesController* services = Services()) {
        services->PushEvent(TrackingEvent::GameOver());
    }
}

// ---- next level -----------------------------------------------------------------------------

void GameController::OnClickNextGameOver() {
    PlayerSecret& player = PlayerData();
    const Orlix::Game& game = Game();
    // The screen closes with the press, so a second press (while the bonus-level offer opens, say)
    // cannot move the level counter twice.
    if (UIGroup* ui = UI()) {
        ui->HideLevelEnd();
    }
    CountWin(player);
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

void GameController::CountWin(PlayerSecret& player) {
    player.isAddOneTube = false;
    player.ResetMinorTubeSize();
    if (player.isInBonusLevel) {
        // The counter stays after a bonus level, so its remembered board would match the next
        // normal level: it is forgotten with the bonus level.
        player.ClearLevelHint();
    } else {
        ++player.level;
    }
}

void GameController::SaveWonLevel() {
    UIGroup* ui = UI();
    DataController* data = Controllers::Get<DataController>();
    if (!m_IsWinRaised || ui == nullptr || !ui->IsLevelEndShowing() || data == nullptr) {
        return;
    }
    // The level-end screen of a won level: the record in memory stays as it is (Next moves it on),
    // but the saved one counts the win as Next would, so that quitting here does not replay it.
    // Only the fields Next changes are put back afterwards, so nothing that points into the record
    // is disturbed. The data controller's own save on pause and quit runs before this one (it sits
    // in the first controller tree), so this is the save that stays.
    PlayerSecret& player = PlayerData();
    const std::int64_t money = player.money;
    const int level = player.level;
    const bool isAddOneTube = player.isAddOneTube;
    const int minorTubeSize = player.minorTubeSize;
    const bool isInBonusLevel = player.isInBonusLevel;
    const int lastLevelHint = player.lastLevelHint;
    std::optional<LevelData> lastLevelHintData = player.lastLevelHintData;
    // A won level is no level in progress: the next start charges no life for it.
    const bool isIngame = player.liveData && player.liveData->isIngame;
    if (player.liveData) {
        player.liveData->isIngame = false;
    }
    if (GroupGameOver* screen = ui->gameOverGroup.Get(); screen != nullptr && screen->IsShowing()) {
        player.money += screen->moneyLevelGift;
    }
    CountWin(player);
    player.isInBonusLevel = false;
    platform::Log("Save the won level as finished");
    data->SaveData();
    player.money = money;
    player.level = level;
    player.isAddOneTube = isAddOneTube;
    player.minorTubeSize = minorTubeSize;
    player.isInBonusLevel = isInBonusLevel;
    player.lastLevelHint = lastLevelHint;
    player.lastLevelHintData = std::move(lastLevelHintData);
    if (player.liveData) {
        player.liveData->isIngame = isIngame;
    }
}

void GameController::BehaviourPauseApp(bool isPause) {
    if (isPause) {
        SaveWonLevel();
    }
}

void GameController::BehaviourQuitApp() {
    SaveWonLevel();
}

void GameController::OnPlayBonusLevelClick() {
    // Kept as one action because it runs either directly or as the callback of the reward ad. The
    // bonus flag is set before INIT_LEVEL, so that the level is chosen as a bonus one.
    auto start = [this] {
        PushLevelEvent(TrackingEvent::BonusLevelPlay());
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
    PushLevelEvent(TrackingEvent::BonusLevelSkip());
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

// Drops the selection without waiting for the animation: m_TubeOut is cleared at once, and with
// nothing selected the call does nothing.
void GameController::ReturnTubeSelect() {
    if (Tube* out = m_TubeOut) {
        out->ReturnTube(true, {});
        m_TubeOut = nullptr;
    }
}

}  // namespace Orlix
