// Turns a dealt or snapshot level plus its board shape into solver tubes, refusing impossible boards.
//
// The limits are those of the game's boards and of the search's packed state key: at most
// 16 tubes (15 dealt and the extra one), capacities 1 to 16, colour ids 0 to 127 (0 to 126 on a
// board with hidden layers, whose keys mark a hidden layer with the top bit of its place), no tube
// holding more than its capacity, and hidden layers only below a tube's top layer.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "board/LevelData.h"
#include "levels/Solve/BoardShape.h"
#include "levels/Solve/Tube.h"
#include "platform/Result.h"

namespace Orlix::Solve {

class SolveBoard {
public:
    static constexpr int kNormalTubeSize = 4;
    static constexpr int kMaxTubes = 16;
    static constexpr int kMaxTubeSize = 16;
    static constexpr int kMaxColorId = 127;
    static constexpr int kMaxHiddenBoardColorId = 126;

    // Number of board tubes: numberTube, or more when the level lists more tubes.
    static int TubeCount(const LevelData& levelData);

    // Whether a board from outside (a file, standard input) is one the game could deal: at
    // least one tube, no more listed tubes than numberTube, and at least one layer, or a one-line
    // reason. The game's own snapshots may list the extra tube beyond numberTube and are not
    // checked with this.
    static platform::Result<void> IsConsistent(const LevelData& levelData);

    // Whether solver tubes keep within the limits above (what Load() guarantees).
    static bool FitsLimits(std::span<const Tube> tubes);

    // The solver tubes (tube i has index i, its capacity, and the level's layers bottom first),
    // or a one-line reason when the board breaks a limit above or the capacities do not match
    // the tube count.
    static platform::Result<std::vector<Tube>> Load(const LevelData& levelData, const BoardShape& shape);
};

}  // namespace Orlix::Solve
