/*
 * Runs a solver search on one worker thread while the main thread polls for its outcome, then
 * plays the found moves back as tube clicks. Searches start through StartSearch, which loads the
 * board, resets the shared state and launches RunWorker. The worker hands over moves through
 * PublishBest, under m_BestMutex, and its figures through atomics, and clears m_IsRunning last.
 * Under a fixed time step the polling methods hide the outcome during the starting frame and
 * afterwards block until the search ends. Playback is a routine that reads the move list one entry
 * at a time.
 */
#include "levels/Solve/AutoSolve.h"

#include <exception>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "levels/Solve/HintSearch.h"
#include "levels/Solve/SolveBoard.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"

namespace Orlix::Solve {

// Takes over the settings, the game pointers and the clock. The thread, the flags and the results
// are left out, so a clone has no part in a search its source is running, though both look at the
// same level data and controller.
AutoSolve::AutoSolve(const AutoSolve& other)
    : Cloneable(other),
      solveMaxTimeSeconds(other.solveMaxTimeSeconds),
      solveMaxTryCount(other.solveMaxTryCount),
      isStopOnFirstResult(other.isStopOnFirstResult),
      limitSolveSteps(other.limitSolveSteps),
      smartLevel(other.smartLevel),
      isAutoRunResult(other.isAutoRunResult),
      m_CurrentLevelData(other.m_CurrentLevelData),
      m_CurrentStateLevel(other.m_CurrentStateLevel),
      m_Controller(other.m_Controller),
      m_Clock(other.m_Clock) {}

// The worker uses this object's members, and destroying a joinable std::thread ends the program,
// so the search is told to stop and waited for.
AutoSolve::~AutoSolve() {
    m_StopRequested.store(true, std::memory_order_relaxed);
    JoinWorker();
}

void AutoSolve::OnDestroy() {
    StopSolveLevel();
}

void AutoSolve::SolveCurrentLevel() {
    // Checked before the snapshot so that a refused hint leaves the running search's result alone.
    if (IsRunnig()) {
        platform::LogError("Cannot Solve when running another Solve");
        return;
    }
    if (m_CurrentStateLevel == nullptr || m_Controller == nullptr) {
        platform::LogError("AutoSolve has no game to solve");
        return;
    }
    // Taken before m_CurrentStateLevel is tested and read below, so the search gets the board as
    // it stands now.
    const BoardShape shape = m_Controller->SnapshotCurrentState();
    // Cleared here as well as in StartSearch, so the early return below does not leave an older
    // result on offer.
    m_ResultCount.store(0, std::memory_order_release);
    isStopOnFirstResult = true;
    solveMaxTimeSeconds = SearchSettings::kHintSeconds;
    m_CurrentLevel = m_Controller->LevelCounter();
    if (!*m_CurrentStateLevel) {
        platform::LogError("AutoSolve found no board snapshot to solve");
        return;
    }
    StartSearch(**m_CurrentStateLevel, shape, true);
}

void AutoSolve::SolveLevel() {
    if (m_CurrentLevelData == nullptr || m_Controller == nullptr || !*m_CurrentLevelData) {
        platform::LogError("AutoSolve has no current level to solve");
        return;
    }
    // Only the stop rule is set; the time limit stays at whatever the field last held.
    isStopOnFirstResult = false;
    m_CurrentLevel = m_Controller->LevelCounter();
    SolveLevel(**m_CurrentLevelData, m_Controller->CurrentLevelShape());
}

void AutoSolve::CheckSolveNextLevel(const LevelData& levelData, const BoardShape& shape) {
    isStopOnFirstResult = true;
    solveMaxTimeSeconds = 30.0f;
    SolveLevel(levelData, shape);
}

// Copies the fields, so changing them later does not affect a running search. The reveal setting
// is not among them: StartSearch adds it from the board shape.
SearchSettings AutoSolve::CurrentSettings() const {
    SearchSettings settings;
    settings.solveMaxTimeSeconds = solveMaxTimeSeconds;
    settings.solveMaxTryCount = solveMaxTryCount;
    settings.isStopOnFirstResult = isStopOnFirstResult;
    settings.limitSolveSteps = limitSolveSteps;
    settings.smartLevel = smartLevel;
    return settings;
}

bool AutoSolve::SolveLevel(const LevelData& levelData, const BoardShape& shape) {
    return StartSearch(levelData, shape, false);
}

bool AutoSolve::StartSearch(const LevelData& levelData, const BoardShape& shape, bool withFallback) {
    if (m_IsRunning.load(std::memory_order_acquire)) {
        platform::LogError("Cannot Solve when running another Solve");
        return false;
    }
    // Loaded into a local before any state is reset, so a refused board leaves the earlier moves
    // and verdict in place.
    auto tubes = SolveBoard::Load(levelData, shape);
    if (!tubes) {
        platform::LogError("Cannot Solve an impossible board: " + tubes.error());
        return false;
    }
    // A finished worker may still be writing its end lines; it no longer touches the board.
    JoinWorker();

    m_Tubes = std::move(*tubes);
    {
        std::lock_guard lock(m_BestMutex);
        m_BestSolve.clear();
        m_BestSolveSteps = 0;
    }
    m_ResultCount.store(0, std::memory_order_release);
    m_TryCount.store(0, std::memory_order_release);
    m_Verdict.store(static_cast<int>(SolveVerdict::Unknown), std::memory_order_release);
    // Withdrawn only after the join above; a worker still winding down could otherwise miss its
    // stop request.
    m_StopRequested.store(false, std::memory_order_relaxed);
    // Raised before the thread exists. Raised afterwards, it could overwrite the false of a worker
    // that had already finished, and the search would seem to run forever.
    m_IsRunning.store(true, std::memory_order_release);
    m_StartFrame = engine::Time::frameCount();
    try {
        // The worker gets its own copy of the clock, so SetClock never writes what it reads.
        SearchSettings settings = CurrentSettings();
        settings.reveal = shape.reveal;
        // Assigning to a std::thread that is still joinable ends the program, which is another
        // reason for the join above.
        m_Thread = std::thread(&AutoSolve::RunWorker, this, settings, m_CurrentLevel,
                               isAutoRunResult, m_Clock, withFallback);
    } catch (const std::system_error& e) {
        // No worker exists to lower the flag, so it is done here.
        EndRunning();
        platform::LogError(std::string("Cannot start the solver thread: ") + e.what());
        return false;
    }
    return true;
}

// Blocks until the worker has returned. The stop request stays raised until the next StartSearch,
// and moves published before it remain readable.
void AutoSolve::StopSolveLevel() {
    // The request goes first: whoever sees the search no longer running also sees the request.
    m_StopRequested.store(true, std::memory_order_relaxed);
    EndRunning();
    JoinWorker();
    m_StartFrame = -1;
}

// The notification wakes a thread blocked in AwaitOnFixedStep, which a plain store would not do.
void AutoSolve::EndRunning() {
    m_IsRunning.store(false, std::memory_order_release);
    m_IsRunning.notify_all();
}

// The held-back test has to precede the wait, or a poll in the starting frame would block instead
// of answering at once.
bool AutoSolve::IsRunnig() const {
    if (IsHeldBack()) {
        return true;
    }
    AwaitOnFixedStep();
    return m_IsRunning.load(std::memory_order_acquire);
}

bool AutoSolve::IsHaveResult() const {
    if (IsHeldBack()) {
        return false;
    }
    AwaitOnFixedStep();
    return m_ResultCount.load(std::memory_order_acquire) > 0;
}

SolveVerdict AutoSolve::Verdict() const {
    if (IsHeldBack()) {
        return SolveVerdict::Unknown;
    }
    AwaitOnFixedStep();
    return static_cast<SolveVerdict>(m_Verdict.load(std::memory_order_acquire));
}

// With a fixed step, a search started in frame 120 reports itself as running for all of frame 120,
// however fast the worker was. From frame 121 a poll waits for the end, so the frame in which a
// result appears does not depend on thread timing.
bool AutoSolve::IsHeldBack() const {
    const engine::Engine* engine = engine::Engine::Current();
    return m_StartFrame >= 0 && engine != nullptr && engine->inFrame() && engine::Time::isFixedStep() &&
           engine::Time::frameCount() == m_StartFrame;
}

// Not for the worker itself, which would wait for the flag it has to clear.
void AutoSolve::AwaitOnFixedStep() const {
    if (engine::Time::isFixedStep()) {
        m_IsRunning.wait(true, std::memory_order_acquire);
    }
}

void AutoSolve::JoinWorker() {
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
}

std::string AutoSolve::GetAllTubeInfoString() const {
    std::string key;
    for (const Tube& tube : m_Tubes) {
        key += tube.GetInfoString();
        key += ' ';
    }
    return key;
}

// Returns a copy made under the lock, because the worker may replace the list at any moment.
std::vector<Move> AutoSolve::BestSolve() const {
    std::lock_guard lock(m_BestMutex);
    return m_BestSolve;
}

void AutoSolve::PublishBest(const std::vector<Move>& best, int resultCount) {
    if (m_StopRequested.load(std::memory_order_relaxed)) {
        return;
    }
    {
        std::lock_guard lock(m_BestMutex);
        m_BestSolve = best;
        m_BestSolveSteps = static_cast<int>(best.size());
    }
    // Stored after the list, so whoever sees a count above 0 finds the moves in place.
    m_ResultCount.store(resultCount, std::memory_order_release);
}

void AutoSolve::RunWorker(SearchSettings settings, int level, bool autoRun, SolveSearch::Clock clock,
                          bool withFallback) {
    SearchResult result;
    SolveVerdict verdict = SolveVerdict::Unknown;
    try {
        auto onBest = [this](const std::vector<Move>& best, int resultCount) {
            PublishBest(best, resultCount);
        };
        if (withFallback) {
            HintAnswer answer = HintSearch::Run(m_Tubes, settings, clock, &m_StopRequested, onBest);
            // A fallback answer is published here with a count of 1, enough for IsHaveResult to
            // answer true.
            if (answer.source == HintSource::Fallback) {
                PublishBest(answer.moves, 1);
            }
            verdict = answer.verdict;
            if (answer.source == HintSource::Fallback || verdict == SolveVerdict::Unsolvable) {
                platform::Log(std::string("Complete search: ") +
                              (verdict == SolveVerdict::Solved ? "solved" : "no solution") + " in " +
                              std::to_string(answer.states) + " states");
            }
            result.bestSolve = std::move(answer.moves);
            result.tryCount = answer.tryCount;
            result.seconds = answer.seconds;
        } else {
            SolveSearch search(m_Tubes, settings);
            search.SetStopRequest(&m_StopRequested);
            if (clock) {
                search.SetClock(std::move(clock));
            }
            search.SetBestHandler(onBest);
            result = search.Run();
            // A plain search that finds nothing reports Unknown, never Unsolvable.
            verdict = result.resultCount > 0 ? SolveVerdict::Solved : SolveVerdict::Unknown;
        }
    } catch (const std::exception& e) {
        // An exception leaving a thread function would end the program. Caught here, it still lets
        // the code below run and lower the running flag.
        platform::LogError(std::string("Solver search failed: ") + e.what());
    }
    // A stopped search gives no verdict, even if it had found moves.
    if (m_StopRequested.load(std::memory_order_relaxed)) {
        verdict = SolveVerdict::Unknown;
    }
    m_Verdict.store(static_cast<int>(verdict), std::memory_order_release);
    m_TryCount.store(result.tryCount, std::memory_order_release);
    m_LastSeconds.store(result.seconds, std::memory_order_release);

    platform::Log("END SOLVED !!! : " + std::to_string(level));
    platform::Log("TryCount : " + std::to_string(result.tryCount));
    platform::Log("Time : " + std::to_string(result.seconds));

    if (autoRun && !result.bestSolve.empty() && !m_StopRequested.load(std::memory_order_relaxed)) {
        // Playback has to start on the main thread, and this object may be gone by the time the
        // queue gets there. The weak pointer then fails to lock and nothing is played.
        platform::MainThread().Post([alive = std::weak_ptr<AutoSolve*>(m_Alive)] {
            if (auto self = alive.lock()) {
                (*self)->RunResult();
            }
        });
    }
    // Cleared last: once a poller sees the search ended, its figures, end lines and playback are
    // all handed over, and a new search cannot be confused with this one's ending.
    EndRunning();
}

std::optional<Move> AutoSolve::MoveAt(std::size_t i) const {
    std::lock_guard lock(m_BestMutex);
    if (i >= m_BestSolve.size()) {
        return std::nullopt;
    }
    return m_BestSolve[i];
}

void AutoSolve::RunResult() {
    if (BestSolve().empty()) {
        return;
    }
    // Ends an earlier playback first, so that two routines do not mix their clicks on the same
    // board.
    StopAllRoutines();
    m_RunRoutine = StartRoutine(IERunResult(false, 0, {}));
}

// With no moves to play it returns without starting a routine, and callBack is not called.
void AutoSolve::RunResult(int maxStep, std::function<void()> callBack) {
    if (BestSolve().empty()) {
        return;
    }
    StopAllRoutines();
    m_RunRoutine = StartRoutine(IERunResult(true, maxStep, std::move(callBack)));
}

void AutoSolve::StopRunResult() {
    StopRoutine(m_RunRoutine);
    m_RunRoutine = {};
}

engine::Routine AutoSolve::IERunResult(bool isStepLimit, int maxStep, std::function<void()> callBack) {
    ISolveGameController* controller = m_Controller;
    if (controller == nullptr) {
        platform::LogError("AutoSolve cannot play a result without a game controller");
        co_return;
    }
    const AnimationData timing = controller->GetAnimationData();
    co_await engine::NextFrame{};

    int stepRun = 0;
    // The list is read move by move: a new search clears it and ends the playback.
    for (std::size_t i = 0;; ++i) {
        const std::optional<Move> move = MoveAt(i);
        if (!move) {
            break;
        }
        platform::Log("Move:" + std::to_string(move->x) + "-" + std::to_string(move->y) + "-" +
                      std::to_string(move->countBallMove));
        // A move is two clicks: the first on the source tube, the second on the target once the
        // source has had time to rise.
        controller->TubeClickAction(move->x);
        co_await engine::WaitSeconds{timing.timeTubeMoveUp + 0.1f};
        controller->TubeClickAction(move->y);
        // The wait grows with the layers poured: for countBallMove = 3, timeLiquidOut counts three
        // times. It covers the pour and the return, so the next click comes after them.
        co_await engine::WaitSeconds{timing.timeTubeMoveToDesPos +
                                     timing.timeLiquidOut * static_cast<float>(move->countBallMove) +
                                     timing.timeTubeReturn + 0.1f};
        ++stepRun;
        // stepRun is at least 1 here, so maxStep = 1 stops after one move, while 0 never matches
        // and the whole list plays.
        if (isStepLimit && stepRun == maxStep) {
            break;
        }
    }
    // Reached at the step limit as well as at the end of the list, including a list emptied by a
    // new search.
    if (callBack) {
        callBack();
    }
    platform::Log("END RUN RESULT");
}

}  // namespace Orlix::Solve
