// Turns a dealt or snapshot level plus its board shape into solver tubes, refusing impossible boards.
//
// The limits are those of the game's boards and of the search's packed state key: at most
// 15 tubes, capacities 1 to 16, colour ids 0 to 127, no tube holding more than its capacity.
#pragma once

#include <string>
#include <vector>

#include "board/LevelData.h"
#include "levels/Solve/BoardShape.h"
#include "levels/Solve/Tube.h"

namespace Orlix::Solve {

class SolveBoard {
public:
    static constexpr int kNormalTubeSize = 4;
    static constexpr int kMaxTubes = 15;
    static constexpr int kMaxTubeSize = 16;
    static constexpr int kMaxColorId = 127;

    // Number of board tubes: numberTube, or more when the level lists more tubes.
    static int TubeCount(const LevelData& levelData);

    // Fills `tubes` (tube i has index i, its capacity, and the level's layers bottom first).
    // Returns false and a one-line reason in `error` when the board breaks a limit above or
    // the capacities do not match the tube count; `tubes` is then left empty.
    static bool Load(const LevelData& levelData, const BoardShape& shape, std::vector<Tube>& tubes,
                     std::string& error);
};

}  // namespace Orlix::Solve
