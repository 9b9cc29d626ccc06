/*
 * Turns a range of counters into solver boards, then runs a search over them through TimeSweep.
 * Both timing functions pass it a callback that returns only the state count, so hint and
 * reference figures come from the same loop and can be compared board by board.
 */
#include "app/cli/HintSweep.h"

#include <algorithm>
#include <string>

#include "config/GameConfigLoader.h"
#include "levels/Solve/CompleteSearch.h"
#include "levels/Solve/HintSearch.h"
#include "services/ABTestApplication.h"

namespace Orlix::cli {

platform::Result<std::vector<SweepBoard>> DealShippedBoards(int first, int last) {
    const auto config = GameConfigLoader::LoadDefault();
    if (!config) {
        return platform::Fail(config.error());
    }
    Orlix::Game flags;
    if (const auto applied = ABTestApplication::ApplyShippedFinalResults(flags); !applied) {
        return platform::Fail(applied.error());
    }
    std::vector<SweepBoard> boards;
    for (int counter = first; counter <= last; ++counter) {
        const auto dealt = DealtLevel::ForCounter(flags, *config, counter);
        if (!dealt) {
            // One failing counter ends the whole sweep, and the boards dealt so far are dropped.
            return platform::Fail("counter " + std::to_string(counter) + ": " + dealt.error());
        }
        auto tubes = dealt->SolverTubes();
        if (!tubes) {
            return platform::Fail("counter " + std::to_string(counter) + ": " + tubes.error());
        }
        boards.push_back(SweepBoard{counter, std::move(*tubes), dealt->HintSettings()});
    }
    return boards;
}

void SweepTimes::Summarise() {
    total = 0.0;
    for (double s : seconds) {
        total += s;
    }
    // Sorts a copy, because `seconds` has to stay in board order.
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    // The index is cut to a whole number: 200 boards give 0.99 * 199 = 197.01, so sorted[197], the
    // third largest time. The empty check keeps size() - 1 from wrapping around.
    p99 = sorted.empty() ? 0.0 : sorted[static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
    max = sorted.empty() ? 0.0 : sorted.back();
}

SweepTimes TimeHints(const std::vector<SweepBoard>& boards) {
    return TimeSweep(boards, [](const SweepBoard& board) {
        return Orlix::Solve::HintSearch::Run(board.tubes, board.hint).states;
    });
}

SweepTimes TimeCompleteSearch(const std::vector<SweepBoard>& boards) {
    return TimeSweep(boards, [](const SweepBoard& board) {
        return Orlix::Solve::CompleteSearch(board.tubes, board.hint.reveal)
            .Run(static_cast<double>(board.hint.solveMaxTimeSeconds), board.hint.maxVisitedBytes)
            .states;
    });
}

}  // namespace Orlix::cli
