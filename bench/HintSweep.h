// The hint's searches over the levels the game deals with the shipped flags, timed level by level.
//
// Shared by the hint benchmark (bench/solver_hints.cpp) and `orlix-pour-cli solve-times`, so both
// measure the same boards the same way: boards are dealt before any timing, then each answer is
// timed on its own. The reference is the complete search alone (tubes as packed bytes, the state
// key the sorted tubes, an exact open-addressing table, ordered pours).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "config/Game.h"
#include "config/GameConfigLoader.h"
#include "gameplay/LevelChoice.h"
#include "levels/Solve/CompleteSearch.h"
#include "levels/Solve/HintSearch.h"
#include "levels/Solve/SearchSettings.h"
#include "levels/Solve/SolveBoard.h"
#include "platform/Result.h"
#include "services/ABTestApplication.h"

namespace Orlix::Solve {

struct SweepBoard {
    int counter = 0;
    std::vector<Tube> tubes;
    RevealRule reveal;
};

// The boards of counters first to last as they start, with the shipped final flags.
inline platform::Result<std::vector<SweepBoard>> DealShippedBoards(int first, int last) {
    const auto config = GameConfigLoader::LoadDefault();
    if (!config) {
        return platform::Fail(config.error());
    }
    Orlix::Game game;
    if (const auto applied = ABTestApplication::ApplyShippedFinalResults(game); !applied) {
        return platform::Fail(applied.error());
    }
    std::vector<SweepBoard> boards;
    for (int counter = first; counter <= last; ++counter) {
        LevelChoice::PrepareFlags(game, counter, false);
        const auto choice = LevelChoice::Choose(game, *config, counter, false, nullptr);
        if (!choice) {
            return platform::Fail("counter " + std::to_string(counter) + ": " + choice.error());
        }
        const BoardShape shape = choice->StartShape(game);
        auto tubes = SolveBoard::Load(choice->level, shape);
        if (!tubes) {
            return platform::Fail("counter " + std::to_string(counter) + ": " + tubes.error());
        }
        boards.push_back(SweepBoard{counter, std::move(*tubes), shape.reveal});
    }
    return boards;
}

// The hint's settings for one board: first solution, the 3-second budget, the board's reveals.
inline SearchSettings HintSweepSettings(const SweepBoard& board) {
    SearchSettings settings;
    settings.isStopOnFirstResult = true;
    settings.solveMaxTimeSeconds = 3.0f;
    settings.reveal = board.reveal;
    return settings;
}

struct SweepTimes {
    std::vector<double> seconds;  // per board, in board order
    double total = 0.0;
    double p99 = 0.0;
    double max = 0.0;
    std::size_t states = 0;

    // Fills total, p99 and max from `seconds`.
    void Summarise() {
        total = 0.0;
        for (double s : seconds) {
            total += s;
        }
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        p99 = sorted.empty() ? 0.0 : sorted[static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
        max = sorted.empty() ? 0.0 : sorted.back();
    }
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

inline SweepTimes TimeHints(const std::vector<SweepBoard>& boards) {
    return TimeSweep(boards, [](const SweepBoard& board) {
        return HintSearch::Run(board.tubes, HintSweepSettings(board)).states;
    });
}

inline SweepTimes TimeCompleteSearch(const std::vector<SweepBoard>& boards) {
    return TimeSweep(boards, [](const SweepBoard& board) {
        const SearchSettings settings = HintSweepSettings(board);
        return CompleteSearch(board.tubes, board.reveal)
            .Run(static_cast<double>(settings.solveMaxTimeSeconds), settings.maxVisitedBytes)
            .states;
    });
}

}  // namespace Orlix::Solve
