// What the solver needs to know about a board beyond its dealt contents: capacities and completion rule.
//
// `LevelData` stores only colours, so the caller that owns the real tubes passes their
// capacities beside the snapshot; the solver then computes only pours the board can play.
#pragma once

#include <vector>

namespace Orlix::Solve {

struct BoardShape {
    // Capacity of each board tube, in board order. Empty: every tube holds the normal 4 layers.
    std::vector<int> capacities;
    // The minor-tube feature is on: the game then completes a tube at 4 layers whatever its
    // capacity, and the solver has to win by the same test.
    bool isHaveMinorTube = false;
};

}  // namespace Orlix::Solve
