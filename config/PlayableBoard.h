// Whether a designer or stored board is one a player can finish: it fits the board and the colour
// table, it is not solved before the first pour, and the solver has not proved it unsolvable.
//
// Used where a board enters the game from data rather than from the generator: the tutorial levels
// of the game configuration (a failure stops the start) and the board remembered with a level hint
// (a failure drops it). The solver's verdict is asked with a short budget: a board it cannot decide
// in that time is taken, since only a proof of "no way to win" refuses it.
#pragma once

#include "board/LevelData.h"
#include "platform/Result.h"

namespace Orlix {

struct PlayableBoard {
    // Wall-time budget of the solver's verdict for one board, seconds.
    static constexpr float kVerdictSeconds = 0.5f;
    // Layers a board tube holds.
    static constexpr int kTubeSize = 4;

    // Fits the layout and the colour table: 1 to GameConfig::kMaxTubes tubes, no more listed tubes
    // than numberTube, at most kTubeSize layers a tube and colour ids below `colourCount` (0: the
    // most colours a board can show). The error names the first part that does not fit.
    static platform::Result<void> Fits(const LevelData& board, int colourCount);
    // Fits, holds at least one layer, is not already solved, and is not proved unsolvable.
    static platform::Result<void> Check(const LevelData& board, int colourCount);
};

}  // namespace Orlix
