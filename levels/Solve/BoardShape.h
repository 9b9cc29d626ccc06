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
    // The minor-tube feature is on: the game then completes a tube at the level's tube size
    // whatever its capacity (a shrunk or grown extra tube), and the solver has to win by the
    // same test.
    bool isHaveMinorTube = false;
    // That level tube size; 0 stands for the normal 4 layers.
    int completionSize = 0;
};

}  // namespace Orlix::Solve
