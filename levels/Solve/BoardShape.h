// What the solver needs to know about a board beyond its dealt contents: capacities, completion rule and hidden layers.
//
// `LevelData` stores only colours, so the caller that owns the real tubes passes their
// capacities beside the snapshot; the solver then computes only pours the board can play.
#pragma once

#include <vector>

#include "levels/Solve/RevealRule.h"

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
    // Hidden bottom layers of each board tube, in board order (what the game's covers hide now).
    // Empty: nothing is hidden. A count is kept below the tube's layers: the top always shows.
    std::vector<int> hiddenLayers{};
    // How the hidden layers come to light; searches take it through SearchSettings::reveal.
    RevealRule reveal{};
};

}  // namespace Orlix::Solve
