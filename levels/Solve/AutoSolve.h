// The hint solver of the game scene: searches a board on one worker thread and plays the solution back.
//
// The main thread only starts, polls and stops the worker, so a hint never holds up a frame.
// At most one worker exists; a new search stops and joins the previous one first. The worker
// works on its own packed copy of the board, publishes each recorded solution under a lock and
// raises the result count with release ordering; IsHaveResult reads it with acquire ordering.
// The playback is a step routine of this behaviour that taps through the game controller with
// the pour timings, so the normal move handling and animation do the work.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/LevelData.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "levels/Solve/BoardShape.h"
#include "levels/Solve/ISolveGameController.h"
#include "levels/Solve/Move.h"
#include "levels/Solve/SearchSettings.h"
#include "levels/Solve/SolveSearch.h"
#include "levels/Solve/Tube.h"

namespace Orlix::Solve {

class AutoSolve : public engine::Cloneable<AutoSolve, engine::Behaviour> {
public:
    AutoSolve() = default;
    // A copy takes the settings and bindings only; it has no search and no result.
    AutoSolve(const AutoSolve& other);
    AutoSolve& operator=(const AutoSolve&) = delete;
    // Stops a running worker and waits for it.
    ~AutoSolve() override;

    // Designer settings; read when a search starts, so changing them never affects a running one.
    float solveMaxTimeSeconds = 120.0f;
    int solveMaxTryCount = 10000000;
    bool isStopOnFirstResult = false;
    int limitSolveSteps = 100;
    int smartLevel = 1;
    bool isAutoRunResult = false;

    // Wiring, done by the scene: the level as dealt and the board snapshot (the flags object's
    // currentLevel and currentStateLevel), and the game controller. None is owned; all must outlive
    // this behaviour's use of them.
    void Bind(const std::optional<LevelData>& currentLevel, const std::optional<LevelData>& currentStateLevel,
              ISolveGameController* controller) {
        m_CurrentLevelData = &currentLevel;
        m_CurrentStateLevel = &currentStateLevel;
        m_Controller = controller;
    }

    // The hint's search: snapshot of the board as it stands, first solution, 3-second budget.
    void SolveCurrentLevel();
    // The whole current level from its start, full search.
    void SolveLevel();
    // Checks whether a level about to be dealt can be solved: first solution, 30-second budget.
    void CheckSolveNextLevel(const LevelData& levelData, const BoardShape& shape = {});

    // Loads the board and starts the worker. Refused with an error log while a search runs,
    // and when the board is impossible (see SolveBoard); returns whether a search started.
    // The result of the previous search is cleared as soon as a new one starts.
    bool SolveLevel(const LevelData& levelData, const BoardShape& shape = {});

    // Stops a running search and waits for the worker; it hands over nothing further.
    void StopSolveLevel();

    // Polls of the search, main thread only. While the engine runs on a fixed-step clock, a
    // search is handed over at a frame's edge, so that a fixed-step run sees the same results
    // whatever the machine's load: a poll during the frame that started the search answers that it
    // runs without a result; any later poll first waits for the search to end (within its own
    // budgets). With the real clock a poll never waits.
    bool IsRunnig() const;
    bool IsHaveResult() const;

    // The state key of the loaded board: each tube's info string followed by one space.
    std::string GetAllTubeInfoString() const;

    // A copy of the best solution published so far (safe while the worker runs).
    std::vector<Move> BestSolve() const;
    // Figures of the last finished search; valid once IsRunnig() is false.
    int TryCount() const { return m_TryCount.load(std::memory_order_acquire); }
    double LastSearchSeconds() const { return m_LastSeconds.load(std::memory_order_acquire); }

    // Plays the whole solution. Nothing happens without one.
    void RunResult();
    // Plays at most maxStep moves of the solution, then calls callBack once. Without a
    // solution nothing happens and callBack is never called.
    void RunResult(int maxStep, std::function<void()> callBack);
    void StopRunResult();

    // Level counter logged with the search's end lines.
    void SetCurrentLevel(int level) { m_CurrentLevel = level; }
    // Replaces the search's wall clock (tests); takes effect from the next search, which works
    // on a copy of it.
    void SetClock(SolveSearch::Clock clock) { m_Clock = std::move(clock); }

    void OnDestroy() override;

private:
    SearchSettings CurrentSettings() const;
    void RunWorker(SearchSettings settings, int level, bool autoRun, SolveSearch::Clock clock);
    void JoinWorker();
    bool IsHeldBack() const;
    void AwaitOnFixedStep() const;
    void EndRunning();
    std::optional<Move> MoveAt(std::size_t i) const;
    engine::Routine IERunResult(bool isStepLimit, int maxStep, std::function<void()> callBack);

    const std::optional<LevelData>* m_CurrentLevelData = nullptr;
    const std::optional<LevelData>* m_CurrentStateLevel = nullptr;
    ISolveGameController* m_Controller = nullptr;
    std::vector<Tube> m_Tubes;  // the loaded board; never mutated while a worker runs
    int m_CurrentLevel = 0;
    std::int64_t m_StartFrame = -1;  // the frame the running search started in; -1 once stopped
    SolveSearch::Clock m_Clock;
    engine::RoutineHandle m_RunRoutine;
    // Lets work posted to the main thread find out whether this behaviour still exists.
    std::shared_ptr<AutoSolve*> m_Alive = std::make_shared<AutoSolve*>(this);

    std::atomic<bool> m_IsRunning{false};
    std::atomic<bool> m_StopRequested{false};
    std::atomic<int> m_ResultCount{0};
    std::atomic<int> m_TryCount{0};
    std::atomic<double> m_LastSeconds{0.0};

    mutable std::mutex m_BestMutex;
    std::vector<Move> m_BestSolve;  // guarded by m_BestMutex
    int m_BestSolveSteps = 0;       // guarded by m_BestMutex

    std::thread m_Thread;
};

}  // namespace Orlix::Solve
