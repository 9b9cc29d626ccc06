#include "levels/Solve/AutoSolve.h"

#include <exception>
#include <string>
#include <system_error>

#include "levels/Solve/SolveBoard.h"
#include "platform/Log.h"

namespace Orlix::Solve {

AutoSolve::~AutoSolve() {
    m_StopRequested.store(true, std::memory_order_relaxed);
    JoinWorker();
}

void AutoSolve::CheckSolveNextLevel(const LevelData& levelData, const BoardShape& shape) {
    isStopOnFirstResult = true;
    solveMaxTimeSeconds = 30.0f;
    SolveLevel(levelData, shape);
}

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
    if (m_IsRunning.load(std::memory_order_acquire)) {
        platform::LogError("Cannot Solve when running another Solve");
        return false;
    }
    std::vector<Tube> tubes;
    std::string error;
    if (!SolveBoard::Load(levelData, shape, tubes, error)) {
        platform::LogError("Cannot Solve an impossible board: " + error);
        return false;
    }
    // A finished worker may still be writing its end lines; it no longer touches the board.
    JoinWorker();

    m_Tubes = std::move(tubes);
    {
        std::lock_guard lock(m_BestMutex);
        m_BestSolve.clear();
        m_BestSolveSteps = 0;
    }
    m_ResultCount.store(0, std::memory_order_release);
    m_TryCount.store(0, std::memory_order_release);
    m_StopRequested.store(false, std::memory_order_relaxed);
    m_IsRunning.store(true, std::memory_order_release);
    try {
        m_Thread = std::thread(&AutoSolve::RunWorker, this, CurrentSettings(), m_CurrentLevel);
    } catch (const std::system_error& e) {
        m_IsRunning.store(false, std::memory_order_release);
        platform::LogError(std::string("Cannot start the solver thread: ") + e.what());
        return false;
    }
    return true;
}

void AutoSolve::StopSolveLevel() {
    // The request goes first: whoever sees the search no longer running also sees the request.
    m_StopRequested.store(true, std::memory_order_relaxed);
    m_IsRunning.store(false, std::memory_order_release);
    JoinWorker();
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

std::vector<Move> AutoSolve::BestSolve() const {
    std::lock_guard lock(m_BestMutex);
    return m_BestSolve;
}

void AutoSolve::RunWorker(SearchSettings settings, int level) {
    SearchResult result;
    try {
        SolveSearch search(m_Tubes, settings);
        search.SetStopRequest(&m_StopRequested);
        if (m_Clock) {
            search.SetClock(m_Clock);
        }
        search.SetBestHandler([this](const std::vector<Move>& best, int resultCount) {
            if (m_StopRequested.load(std::memory_order_relaxed)) {
                return;
            }
            {
                std::lock_guard lock(m_BestMutex);
                m_BestSolve = best;
                m_BestSolveSteps = static_cast<int>(best.size());
            }
            m_ResultCount.store(resultCount, std::memory_order_release);
        });
        result = search.Run();
    } catch (const std::exception& e) {
        platform::LogError(std::string("Solver search failed: ") + e.what());
    }
    m_TryCount.store(result.tryCount, std::memory_order_release);
    m_LastSeconds.store(result.seconds, std::memory_order_release);
    m_IsRunning.store(false, std::memory_order_release);

    platform::Log("END SOLVED !!! : " + std::to_string(level));
    platform::Log("TryCount : " + std::to_string(result.tryCount));
    platform::Log("Time : " + std::to_string(result.seconds));
}

}  // namespace Orlix::Solve
