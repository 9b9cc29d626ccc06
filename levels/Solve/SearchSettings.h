// The limits and switches of one solver search, copied for the worker when the search starts.
#pragma once

#include <cstddef>

#include "levels/Solve/RevealRule.h"

namespace Orlix::Solve {

struct SearchSettings {
    // The wall-time budget of the game's hint (AutoSolve::SolveCurrentLevel).
    static constexpr float kHintSeconds = 3.0f;

    float solveMaxTimeSeconds = 120.0f;  // wall-time budget, seconds
    int solveMaxTryCount = 10000000;     // budget of tried source tubes
    bool isStopOnFirstResult = false;    // end at the first solution found
    int limitSolveSteps = 100;           // deepest path (moves) that is extended further
    int smartLevel = 1;                  // ball count from which a uniform source skips phase 2
    // Memory the visited set may take; the search ends cleanly, without a result beyond those
    // found, when it is reached. Whatever the try budget, a search stays within it (a search that
    // skips dead ends gives their classes a quarter more).
    std::size_t maxVisitedBytes = std::size_t{512} << 20;
    // How the board's hidden layers (Tube::hidden) are revealed; no effect on a board without any.
    RevealRule reveal{};
};

}  // namespace Orlix::Solve
