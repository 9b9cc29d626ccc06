// Hint answers for the levels the game deals at counters 0 to 1,999 with the final flags: the hint's
// searches (the depth-first search with its first solution, then the complete search, within one
// 3-second budget) on one core, timed level by level, with how each level was answered.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "config/Game.h"
#include "config/GameConfigLoader.h"
#include "gameplay/LevelChoice.h"
#include "levels/Solve/HintSearch.h"
#include "levels/Solve/SearchSettings.h"
#include "levels/Solve/SolveBoard.h"
#include "levels/Solve/SolveSearch.h"
#include "services/ABTestController.h"

using namespace Orlix;

using namespace Orlix::Solve;

namespace {

constexpr int kLevels = 2000;

void HintAnswers(benchmark::State& state) {
    const auto config = GameConfigLoader::LoadDefault();
    if (!config) {
        state.SkipWithError(config.error().c_str());
        return;
    }
    Orlix::Game game;
    if (const auto applied = ABTestController::ApplyShippedFinalResults(game); !applied) {
        state.SkipWithError(applied.error().c_str());
        return;
    }

    // Boards are dealt before timing starts: only the searches are measured.
    struct Board {
        std::vector<Tube> tubes;
        RevealRule reveal;
    };
    std::vector<Board> boards;
    std::string error;
    for (int counter = 0; counter < kLevels; ++counter) {
        LevelChoice::PrepareFlags(game, counter, false);
        const auto choice = LevelChoice::Choose(game, *config, counter, false, nullptr);
        if (!choice) {
            state.SkipWithError(choice.error().c_str());
            return;
        }
        const BoardShape shape = choice->StartShape(game);
        Board board;
        auto tubes = SolveBoard::Load(choice->level, shape);
        if (!tubes) {
            state.SkipWithError(tubes.error().c_str());
            return;
        }
        board.tubes = std::move(*tubes);
        board.reveal = shape.reveal;
        boards.push_back(std::move(board));
    }

    SearchSettings hint;
    hint.isStopOnFirstResult = true;
    hint.solveMaxTimeSeconds = 3.0f;

    std::vector<double> seconds;
    int bySearch = 0;
    int byFallback = 0;
    int alreadySolved = 0;
    int unsolvable = 0;
    int outOfTime = 0;
    std::size_t mostFallbackStates = 0;
    for (auto _ : state) {
        seconds.clear();
        bySearch = byFallback = alreadySolved = unsolvable = outOfTime = 0;
        for (const Board& board : boards) {
            const auto start = std::chrono::steady_clock::now();
            SearchSettings settings = hint;
            settings.reveal = board.reveal;
            const HintAnswer answer = HintSearch::Run(board.tubes, settings);
            seconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            bySearch += answer.source == HintSource::Described ? 1 : 0;
            byFallback += answer.source == HintSource::Fallback ? 1 : 0;
            alreadySolved += answer.source == HintSource::AlreadySolved ? 1 : 0;
            unsolvable += answer.verdict == SolveVerdict::Unsolvable ? 1 : 0;
            outOfTime += answer.verdict == SolveVerdict::Unknown ? 1 : 0;
            if (answer.source != HintSource::Described) {
                mostFallbackStates = std::max(mostFallbackStates, answer.states);
            }
        }
    }
    double total = 0.0;
    int under100ms = 0;
    int under3s = 0;
    for (double s : seconds) {
        total += s;
        under100ms += s < 0.1 ? 1 : 0;
        under3s += s < 3.0 ? 1 : 0;
    }
    std::sort(seconds.begin(), seconds.end());
    const double n = static_cast<double>(seconds.size());
    state.counters["levels"] = n;
    state.counters["total_s"] = total;
    state.counters["share_under_100ms"] = under100ms / n;
    state.counters["share_under_3s"] = under3s / n;
    state.counters["solved_by_search"] = bySearch;
    state.counters["solved_by_fallback"] = byFallback;
    state.counters["already_solved"] = alreadySolved;
    state.counters["proved_unsolvable"] = unsolvable;
    state.counters["out_of_time"] = outOfTime;
    state.counters["most_states_without_search"] = static_cast<double>(mostFallbackStates);
    state.counters["slowest_ms"] = seconds.back() * 1000.0;
    state.counters["p99_ms"] = seconds[static_cast<std::size_t>(0.99 * (n - 1))] * 1000.0;
}

}  // namespace

BENCHMARK(HintAnswers)->Iterations(1)->Unit(benchmark::kSecond);
