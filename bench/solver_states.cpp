// States visited per second in a long best-solution search on a 13-colour board: the packed
// search against the plain transcription, with the same tries and the same moves.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/PlainSolveSearch.h"
#include "levels/Solve/SolveBoard.h"
#include "levels/Solve/SolveSearch.h"

using namespace Orlix;

using namespace Orlix::Solve;

namespace {

// 13 colours of 4 layers shuffled into 13 full tubes, and 2 empty tubes.
std::vector<Tube> ThirteenColourBoard() {
    std::mt19937 random(20261224);
    std::vector<int> balls;
    for (int c = 0; c < 13; ++c) {
        balls.insert(balls.end(), 4, c);
    }
    for (std::size_t i = balls.size() - 1; i > 0; --i) {
        std::swap(balls[i], balls[random() % (i + 1)]);
    }
    LevelData level;
    level.numberTube = 15;
    for (int t = 0; t < 13; ++t) {
        level.tubes.push_back(TubeData{std::vector<int>(balls.begin() + t * 4, balls.begin() + t * 4 + 4)});
    }
    return SolveBoard::Load(level, {}).value_or(std::vector<Tube>{});
}

SearchSettings LongBestSearch(int tries) {
    SearchSettings settings;
    settings.isStopOnFirstResult = false;
    settings.solveMaxTimeSeconds = 1e9f;  // the try budget alone ends it, so both do the same work
    settings.solveMaxTryCount = tries;
    return settings;
}

template <typename Search>
void RunSearch(benchmark::State& state) {
    const std::vector<Tube> tubes = ThirteenColourBoard();
    const SearchSettings settings = LongBestSearch(static_cast<int>(state.range(0)));
    const SearchResult reference = SolveSearch(tubes, settings).Run();
    SearchResult result;
    for (auto _ : state) {
        Search search(tubes, settings);
        result = search.Run();
        benchmark::DoNotOptimize(result.tryCount);
    }
    if (result.bestSolve != reference.bestSolve || result.tryCount != reference.tryCount ||
        result.visitedStates != reference.visitedStates) {
        state.SkipWithError("searches disagree");
        return;
    }
    const double states = static_cast<double>(result.visitedStates);
    state.counters["states"] = states;
    state.counters["solution_moves"] = static_cast<double>(result.bestSolve.size());
    state.counters["results"] = result.resultCount;
    state.counters["states_per_s"] =
        benchmark::Counter(states * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(RunSearch<SolveSearch>)->Name("PackedSearch")->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(RunSearch<PlainSolveSearch>)->Name("PlainSearch")->Arg(10000000)->Unit(benchmark::kMillisecond);
