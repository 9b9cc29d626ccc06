// Deals per second of the level generator: 13 colours of 4 layers, the largest board the game deals.
#include <benchmark/benchmark.h>

#include "levels/LevelGenerator.h"

using namespace Orlix;

namespace {

// The game's call: deal with the acceptance test (and its rare re-deals).
void BM_SimpleGenerateValidLevel13x4(benchmark::State& state) {
    int seed = 0;
    for (auto _ : state) {
        LevelData level = LevelGenerator::SimpleGenerateValidLevel(seed++, 13, 4);
        benchmark::DoNotOptimize(level);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimpleGenerateValidLevel13x4);

// One deal without the test, to separate shuffling from testing.
void BM_SimpleGenerateLevel13x4(benchmark::State& state) {
    int seed = 0;
    for (auto _ : state) {
        LevelData level = LevelGenerator::SimpleGenerateLevel(seed++, 13, 4);
        benchmark::DoNotOptimize(level);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimpleGenerateLevel13x4);

}  // namespace
