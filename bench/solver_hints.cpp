// Hint answers for the levels the game deals at counters 0 to 1,999 with the final flags: the hint's
// searches (the depth-first search with its first solution, then the complete search, within one
// 3-second budget) on one core, timed level by level, with how each level was answered; and beside
// them the complete search alone, the reference the hint's total is measured against.
// `orlix-pour-cli solve-times` prints the same figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "app/cli/HintSweep.h"
#include "levels/Solve/HintSearch.h"

using namespace Orlix;

using namespace Orlix::Solve;
using namespace Orlix::cli;

namespace {

constexpr int kLevels = 2000;

void Report(benchmark::State& state, const SweepTimes& times) {
    const double n = static_cast<double>(times.seconds.size());
    int under100ms = 0;
    for (double s : times.seconds) {
        under100ms += s < 0.1 ? 1 : 0;
    }
    state.counters["levels"] = n;
    state.counters["total_s"] = times.total;
    state.counters["share_under_100ms"] = under100ms / n;
    state.counters["states"] = static_cast<double>(times.states);
    state.counters["slowest_ms"] = times.max * 1000.0;
    state.counters["p99_ms"] = times.p99 * 1000.0;
}

void HintAnswers(benchmark::State& state) {
    // Boards are dealt before timing starts: only the searches are measured.
    const auto boards = DealShippedBoards(0, kLevels - 1);
    if (!boards) {
        state.SkipWithError(boards.error().c_str());
        return;
    }
    SweepTimes times;
    int bySearch = 0;
    int byFallback = 0;
    int unsolvable = 0;
    int outOfTime = 0;
    for (auto _ : state) {
        bySearch = byFallback = unsolvable = outOfTime = 0;
        times = TimeSweep(*boards, [&](const SweepBoard& board) {
            const HintAnswer answer = HintSearch::Run(board.tubes, board.hint);
            bySearch += answer.source == HintSource::Described ? 1 : 0;
            byFallback += answer.source == HintSource::Fallback ? 1 : 0;
            unsolvable += answer.verdict == SolveVerdict::Unsolvable ? 1 : 0;
            outOfTime += answer.verdict == SolveVerdict::Unknown ? 1 : 0;
            return answer.states;
        });
    }
    Report(state, times);
    state.counters["solved_by_search"] = bySearch;
    state.counters["solved_by_fallback"] = byFallback;
    state.counters["proved_unsolvable"] = unsolvable;
    state.counters["out_of_time"] = outOfTime;
}

void CompleteSearchAnswers(benchmark::State& state) {
    const auto boards = DealShippedBoards(0, kLevels - 1);
    if (!boards) {
        state.SkipWithError(boards.error().c_str());
        return;
    }
    SweepTimes times;
    for (auto _ : state) {
        times = TimeCompleteSearch(*boards);
    }
    Report(state, times);
}

}  // namespace

BENCHMARK(HintAnswers)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(CompleteSearchAnswers)->Iterations(1)->Unit(benchmark::kSecond);
