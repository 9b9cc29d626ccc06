// The hint's searches over the levels the game deals with the shipped flags, timed level by level.
//
// Shared by the hint benchmark (bench/solver_hints.cpp), `orlix-pour-cli solve-times` and the hint's
// agreement test, so all of them look at the same boards the same way: boards are dealt as the
// game deals them (DealtLevel, covers and reveals included) before any timing, then each answer is
// timed on its own. The reference is the complete search alone.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "app/cli/DealtLevel.h"
#include "levels/Solve/SearchSettings.h"
#include "platform/Result.h"

namespace Orlix::cli {

struct SweepBoard {
    int counter = 0;
    std::vector<Orlix::Solve::Tube> tubes;
    Orlix::Solve::SearchSettings hint;  // the game's hint settings for the board
};

// The boards of counters first to last as they start, with the shipped final flags.
platform::Result<std::vector<SweepBoard>> DealShippedBoards(int first, int last);

struct SweepTimes {
    std::vector<double> seconds;  // per board, in board order
    double total = 0.0;
    double p99 = 0.0;
    double max = 0.0;
    std::size_t states = 0;

    // Fills total, p99 and max from `seconds`.
    void Summarise();
};

// Times `answer(board)` on every board; `answer` returns the states it reached.
template <typename Answer>
SweepTimes TimeSweep(const std::vector<SweepBoard>& boards, Answer&& answer) {
    SweepTimes times;
    for (const SweepBoard& board : boards) {
        const auto start = std::chrono::steady_clock::now();
        times.states += answer(board);
        times.seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    times.Summarise();
    return times;
}

// The hint's answers (HintSearch::Run with the board's hint settings).
SweepTimes TimeHints(const std::vector<SweepBoard>& boards);
// The complete search alone, within the same budgets.
SweepTimes TimeCompleteSearch(const std::vector<SweepBoard>& boards);

}  // namespace Orlix::cli
