// What one solver search found and how much it tried.
#pragma once

#include <cstddef>
#include <vector>

#include "levels/Solve/Move.h"

namespace Orlix::Solve {

struct SearchResult {
    std::vector<Move> bestSolve;    // shortest solution recorded; empty when none
    int resultCount = 0;            // times a strictly shorter solution was recorded
    int tryCount = 0;               // source tubes tried
    double seconds = 0.0;           // elapsed wall time
    std::size_t visitedStates = 0;  // distinct states entered in the visited set, the start included
    bool memoryFull = false;        // the search ended because the visited set reached its budget
};

}  // namespace Orlix::Solve
