// The hint's whole answer for one board: the depth-first search first, then the complete search.
//
// The first search runs as configured, skipping dead ends once it has visited a thousand
// states (SolveSearch::SetSkipDeadEnds): its moves are the hint's whenever it finds a solution, the
// same moves the search finds without skipping; only the tries it reports count fewer. When it ends without one, the complete search takes over for what is left of the
// same wall-time budget, and either finds a solution, proves that none exists, or runs out of
// time. A board that is already solved counts as solved, with no moves to play.
#pragma once

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

#include "levels/Solve/Move.h"
#include "levels/Solve/SearchSettings.h"
#include "levels/Solve/SolveSearch.h"
#include "levels/Solve/SolveVerdict.h"
#include "levels/Solve/Tube.h"

namespace Orlix::Solve {

// Which search produced the hint's answer.
enum class HintSource {
    None = 0,           // no search found anything (see the verdict)
    Described = 1,      // the depth-first search
    Fallback = 2,       // the complete search
    AlreadySolved = 3,  // the board needed no move
};

struct HintAnswer {
    SolveVerdict verdict = SolveVerdict::Unknown;
    HintSource source = HintSource::None;
    std::vector<Move> moves;  // the solution to play; empty unless a search found one
    int tryCount = 0;         // tries of the depth-first search
    std::size_t states = 0;   // states reached by both searches
    double seconds = 0.0;     // both searches together
    bool memoryFull = false;  // a search ended on its memory budget
};

class HintSearch {
public:
    // Called on the searching thread when the depth-first search records a solution.
    using BestHandler = SolveSearch::BestHandler;

    static HintAnswer Run(std::span<const Tube> tubes, const SearchSettings& settings,
                          const SolveSearch::Clock& clock = {},
                          const std::atomic<bool>* stopRequest = nullptr, const BestHandler& onBest = {});

    static bool IsSolved(std::span<const Tube> tubes);
};

}  // namespace Orlix::Solve
