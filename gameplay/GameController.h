// The puzzle's controller: builds every level, lays the board out, turns taps on tubes into moves,
// runs undo, restart, the extra tube and the free hint, and keeps the player's gold through events.
//
// One per game scene, on the dispatcher's controller tree. Everything runs on the main thread. It
// starts the tubes' own animations (lift, return, pour, ball) and only waits for their completion
// actions; through the tube host it owns it hears when a pour has arrived in a tube. Its code is split by
// concern: GameController.cpp (start, events, level set-up, layout), GameControllerMoves.cpp (the three move
// styles, win, level end, next level), GameControllerAids.cpp (undo, restart, extra tube, suggestion,
// hint) and GameControllerHintSkill.cpp (the paid aids of the hint-skill modes).
#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <stack>
#include <string>
#include <vector>

#include "board/LevelData.h"
#include "config/HintSkillType.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneLookup.h"
#include "engine/routine/Routine.h"
#include "framework/BaseController.h"
#include "framework/EventHooks.h"
#include "gameplay/ITubeHost.h"
#include "gameplay/StepData.h"
#include "gameplay/TubeMetrics.h"
#include "gameplay/tube/TubeModel.h"
#include "levels/Solve/ISolveGameController.h"
#include "levels/Solve/SolveVerdict.h"

namespace Orlix {

struct LevelChoice;

class Tube;

namespace TrackingEvent {
class AnalyticEvent;
}

namespace Solve {
class AutoSolve;
}

class GameController final : public engine::Cloneable<GameController, BaseController>,
                             public IController,
                             public IEventListener,
                             public IEventStart,
                             public IEventUpdate,
                             public IEventPauseApp,
                             public IEventQuitApp {
public:
    static constexpr int MAX_LIQUID = TubeModel::MAX_LIQUID;
    static constexpr float TUBE_SIZE_X = kTubeWidth;
    static constexpr float TUBE_SIZE_Y = kTubeHeight;
    // Undos granted per level and by one rewarded advert.
    static constexpr int kUndoPerLevel = 5;

    // Outcome of a hint.
    enum class HintResult { HaveResult = 0, OfferAddTube = 1, OfferRetart = 2 };

    GameController();
    GameController(const GameController& other);

    // Parameters of the settings popup's analytics events: "level" = the level number when the
    // controller was made.
    std::map<std::string, std::any> DefaultLevelParam;
    std::vector<std::string> listLevelFirstTimeEvent;
    std::vector<std::string> listLevelEvent;
    float suggestCheckTime = 5.0f;
    bool isRunCheckSuggest = false;

    // Hooks.
    bool IsActive() const override { return BaseController::IsActive(); }
    void LocateController() override;
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;
    void OnDestroy() override;

    // Level set-up and layout.
    void InitLevel();
    static std::vector<int> GetLineUpTube(int numTube);
    static float GetTubeAnchorPosX(int countPerLine, int index);
    // Board position of tube `index` of a board of `numTube` tubes; nothing outside the layout.
    std::optional<engine::Vector2> GetTubePosition(int numTube, int index) const;
    static int GetNumLiquid(int levelCounter);
    // Layer height for a tube skin, scaled for the bonus tube size in a bonus level.
    float LiquidHeight() const;
    void ChangeLanguage();
    void SetActionTube();
    void SetActiveButton(int index, bool isActive);

    // Moves.
    void TubeClickAction(Tube* tube);
    void TubeClickAction(int id);
    void HighLighTubeValid(bool isActiveHighLight);
    void ShowInvalidMove();
    bool IsWin() const;
    void ShowGameOver(bool isWin);
    void OnClickNextGameOver();
    void SetCurrentLevelState();
    void ReturnTubeSelect();
    // Called by a tube when one pour into it has finished arriving (or was taken over by a newer
    // pour into it): one call per pour.
    void RemoveTubeIn(Tube* tube);
    // Called by a tube whose merged fill ended on a board without a move left.
    void ShowAddTubeSuggestNoMove();
    void SplashNewWater();
    void OnPlayBonusLevelClick();
    void OnSkipBonusLevelClick();
    void OnBackBonusLevelClick();
    // On pause and quit: on the level-end screen of a won level, the record is saved as Next would
    // leave it (the record in memory is left for Next).
    void BehaviourPauseApp(bool isPause) override;
    void BehaviourQuitApp() override;

    // Aids.
    void SaveUndoStep(Tube* tubeOut, Tube* tubeIn);
    void Undo();
    void OnUndoClick();
    void OnRestartClick();
    void AddOneMoreTube();
    void OnAddTubeClick();
    void ResetAddTubeSuggest();
    void OnHintClick();
    // Starts a hint; onComplete gets the outcome, onRunResultDone runs after the playback.
    void Hint(std::function<void(HintResult)> onComplete, std::function<void()> onRunResultDone);
    void SaveLevelHint();
    // The payment gate of the hint-skill modes; onDoSkill is what the skill does once paid.
    void DoHintSkill(HintSkillType skillType, std::function<void()> onDoSkill, bool isForceShowPopup,
                     const std::string& description);

    // The solver's view of the board.
    Solve::BoardShape SnapshotCurrentState();
    Solve::BoardShape CurrentLevelShape() const;
    int LevelCounter() const;
    const AnimationData& GetAnimationData() const;
    // The same view as the solver's seam, for the scene to bind the solver to; lives as long as
    // this controller.
    Solve::ISolveGameController& SolverSeam() { return m_SolverSeam; }

    // State, for screens, tools and tests.
    bool IsLockButton() const;
    bool IsPouringAllDone() const { return m_ListTubePouring.empty(); }
    bool IsLockClick() const { return m_IsLockClick; }
    bool IsTutorial() const { return m_IsTutorial; }
    int TutIndex() const { return m_TutIndex; }
    int NumUndo() const { return m_NumUndo; }
    int NumWrongMove() const { return m_NumWrongMove; }
    int StepCount() const { return static_cast<int>(m_StepStack.size()); }
    const LevelData& CurrentLevelData() const { return m_LevelData; }
    const std::vector<Tube*>& ListTubeActive() const { return m_ListTubeActive; }
    Tube* TubeOut() const { return m_TubeOut; }
    Tube* TubeQueue() const { return m_TubeQueue; }
    int PoursArriving(const Tube* tube) const;
    // True while a hint is searching or playing back.
    bool IsHintRunning() const { return m_IsHintRunning; }

private:
    // The tubes' host: hands the two tube calls to the controller.
    class TubeHost final : public ITubeHost {
    public:
        explicit TubeHost(GameController& owner) : m_Owner(owner) {}
        void RemoveTubeIn(Tube* tube) override { m_Owner.RemoveTubeIn(tube); }
        void ShowAddTubeSuggestNoMove() override { m_Owner.ShowAddTubeSuggestNoMove(); }

    private:
        GameController& m_Owner;
    };

    // The solver's seam: hands the solver's calls to the controller.
    class SolverSeamAdapter final : public Solve::ISolveGameController {
    public:
        explicit SolverSeamAdapter(GameController& owner) : m_Owner(owner) {}
        void TubeClickAction(int id) override { m_Owner.TubeClickAction(id); }
        Solve::BoardShape SnapshotCurrentState() override { return m_Owner.SnapshotCurrentState(); }
        Solve::BoardShape CurrentLevelShape() const override { return m_Owner.CurrentLevelShape(); }
        int LevelCounter() const override { return m_Owner.LevelCounter(); }
        const AnimationData& GetAnimationData() const override { return m_Owner.GetAnimationData(); }

    private:
        GameController& m_Owner;
    };

    // Level set-up. ResetMoveState ends what the previous board left running (hint, pours, undo
    // steps, end screens); SetUpLevel builds the chosen level (isFromLevelHint: the saved board of
    // a hint, which keeps its own extra tube).
    void ResetMoveState();
    void SetUpLevel(const Orlix::LevelChoice& choice, bool isFromLevelHint);
    void FillBoard(int tubeSize);
    void LayOutBoard();
    void PushLevelAnalytics();
    void BindButtons();
    // The keyboard's "undo", "restart" and "hint" actions; removed when the controller goes.
    void BindActions();
    void UnbindActions();
    static Solve::BoardShape ShapeOf(const std::vector<Tube*>& tubes, const Orlix::Game& game);
    int LevelTubeSize() const;

    // Moves.
    void TutorialAdvance();
    void OnClickTube(Tube* tube);
    void OnClickTubeLocked(Tube* tube);
    // Lifts `tube` as the selection, taps locked, with `whenUp` once it is up; not an empty tube.
    void LiftTube(Tube* tube, std::function<void()> whenUp);
    void OnPourEnd();
    void OnClickTubeMulti(Tube* tube);
    void OnPourEndMulti(Tube* source);
    void OnClickTubeNew(Tube* tube);
    void SelectBall(Tube* tube, std::function<void()> onUp);
    // A thrown ball has landed in target.
    void OnBallEnd(Tube* source, Tube* target);
    // The end of a single pour or a ball move: normal speed, unlocked, one move counted, win test.
    void FinishSingleMove();
    // What a won level changes in the record on Next: the extra tube goes, the counter moves on
    // (not after a bonus level, whose remembered board is forgotten instead).
    static void CountWin(PlayerSecret& player);
    void SaveWonLevel();
    void RaiseWinIfWon();
    void StartPour(Tube* source, Tube* target, std::function<void()> onEnd);
    static void SetAnimationSpeed(float speed);
    void CancelSelection();

    // Aids.
    void ShowUndoCount();
    void DisableAddTube(bool isDisable);
    void ShowAddTubeSuggest();
    // Tells the player why a hint shows nothing: no solution exists, or none was found in time.
    void ShowNoHint(Solve::SolveVerdict verdict);
    engine::Routine IERunResultHint(std::function<void(HintResult)> onComplete,
                                    std::function<void()> onRunResultDone);
    void SetLockAllClick(bool isOn);
    // Hint-skill modes: the skills through the payment gate, the offers after a paid hint that
    // found nothing, the refresh of the skill buttons, and the answer to short gold.
    void UndoBySkill();
    void AddTubeBySkill();
    // The paid action of both add-tube skills (the button's and the offer after a failed hint).
    void AddTubeBought();
    void HintBySkill();
    void OnHintResult(HintResult result);
    void RefreshHintUI();
    void OnGoldShort();
    // The scene's solver, looked up once and kept while it lives.
    Solve::AutoSolve* AutoSolver() const;

    void PushEvent(const std::string& name);
    void PushLevelEvent(const TrackingEvent::AnalyticEvent& evt);
    void RaiseFromHere(const char* gameEvent, EventParam param = EventParam());

    LevelData m_LevelData;
    Tube* m_TubeOut = nullptr;
    Tube* m_TubePouring = nullptr;
    Tube* m_TubeIn = nullptr;
    Tube* m_TubeQueue = nullptr;
    std::vector<Tube*> m_ListTubePouring;
    std::map<Tube*, int> m_ListTubeIn;
    engine::ObjectHandle<engine::GameObject> m_WaterBall;
    mutable engine::SceneLookup<Solve::AutoSolve> m_AutoSolver{true};
    std::vector<Tube*> m_ListTubeActive;
    std::vector<StepData> m_StepStack;
    bool m_IsLockClick = false;
    bool m_IsWaterBall = false;
    bool m_IsTutorial = false;
    int m_TutIndex = 0;
    int m_NumUndo = kUndoPerLevel;
    int m_ColorBallId = 0;
    int m_NumWrongMove = 0;
    engine::RoutineHandle m_NewWaterOutCorou;
    float m_AddTubeSuggestCounter = 0.0f;
    bool m_IsTweenAddTubeSuggest = false;
    float m_NewWaterOutHeightStart = 0.0f;
    bool m_IsLevelSetUp = false;
    bool m_IsHintRunning = false;
    bool m_IsWinRaised = false;
    engine::RoutineHandle m_HintRoutine;
    std::vector<int> m_ActionListeners;
    TubeHost m_TubeHost{*this};
    SolverSeamAdapter m_SolverSeam{*this};
};

}  // namespace Orlix
