// What a hint's searches concluded about a board: solvable, proved unsolvable, or not known in time.
#pragma once

namespace Orlix::Solve {

enum class SolveVerdict {
    Unknown = 0,     // a budget or a stop request ended the search first
    Solved = 1,      // a solution was found, or the board is already solved
    Unsolvable = 2,  // every state reachable from the board was searched; none is solved
};

}  // namespace Orlix::Solve
