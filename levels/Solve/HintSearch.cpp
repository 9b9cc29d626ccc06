/*
 * Runs the hint in two stages on the calling thread and merges both results into one HintAnswer.
 * The depth-first search goes first, and its solution is returned at once if it has one. Otherwise
 * an already solved board is answered with no moves, and only then does the complete search get
 * the remaining time. Both stages share the same clock and stop flag.
 */
#include "levels/Solve/HintSearch.h"

#include <algorithm>

#include "levels/Solve/CompleteSearch.h"

namespace Orlix::Solve {

bool HintSearch::IsSolved(std::span<const Tube> tubes) {
    return std::all_of(tubes.begin(), tubes.end(), [](const Tube& tube) { return tube.IsSolve(); });
}

HintAnswer HintSearch::Run(std::span<const Tube> tubes, const SearchSettings& settings,
                           const SolveSearch::Clock& clock, const std::atomic<bool>* stopRequest,
                           const BestHandler& onBest) {
    HintAnswer answer;
    // The first search's states are freed before the complete search starts, so that the two never
    // hold the memory budget twice over.
    const SearchResult first = [&] {
        SolveSearch search(tubes, settings);
        search.SetSkipDeadEnds(true);
        search.SetStopRequest(stopRequest);
        if (clock) {
            search.SetClock(clock);
        }
        if (onBest) {
            search.SetBestHandler(onBest);
        }
        return search.Run();
    }();
    answer.tryCount = first.tryCount;
    answer.states = first.visitedStates;
    answer.seconds = first.seconds;
    answer.memoryFull = first.memoryFull;
    if (first.resultCount > 0) {
        answer.verdict = SolveVerdict::Solved;
        answer.source = HintSource::Described;
        answer.moves = first.bestSolve;
        return answer;
    }
    // Comes before the stop and time checks, so a solved board is reported as solved even when the
    // search was stopped or used up its time.
    if (IsSolved(tubes)) {
        answer.verdict = SolveVerdict::Solved;
        answer.source = HintSource::AlreadySolved;
        return answer;
    }
    const bool stopped = stopRequest != nullptr && stopRequest->load(std::memory_order_relaxed);
    // With a budget of 3.0 seconds and 1.2 spent, the complete search gets 1.8. With nothing left,
    // the verdict stays Unknown.
    const double left = static_cast<double>(settings.solveMaxTimeSeconds) - first.seconds;
    if (stopped || left <= 0.0) {
        return answer;
    }
    CompleteSearch complete(tubes, settings.reveal);
    complete.SetStopRequest(stopRequest);
    if (clock) {
        complete.SetClock(clock);
    }
    const CompleteSearchResult second = complete.Run(left, settings.maxVisitedBytes);
    answer.verdict = second.verdict;
    // A state reached by both searches counts twice here.
    answer.states += second.states;
    answer.seconds += second.seconds;
    answer.memoryFull = answer.memoryFull || second.memoryFull;
    if (second.verdict == SolveVerdict::Solved) {
        answer.source = HintSource::Fallback;
        answer.moves = second.moves;
    }
    return answer;
}

}  // namespace Orlix::Solve
