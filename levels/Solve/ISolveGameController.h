// What the hint solver needs from the game controller: board snapshots, the level counter, taps and timings.
//
// The game controller implements it; tests use a fake. The solver holds a plain pointer, so the
// controller must outlive the solver's playback (both live in the game scene).
#pragma once

#include "board/AnimationData.h"
#include "levels/Solve/BoardShape.h"

namespace Orlix::Solve {

class ISolveGameController {
public:
    virtual ~ISolveGameController() = default;

    // A tap on the board tube with this index, handled exactly like a player's tap in the
    // current move mode (lift, pour or drop).
    virtual void TubeClickAction(int id) = 0;

    // Writes the board as it stands into Game.currentStateLevel (one TubeData per active tube,
    // top layer first, numberTube of the current level) and answers the real capacity of each
    // of those tubes and the completion rule in force.
    virtual BoardShape SnapshotCurrentState() = 0;
    // The shape of Game.currentLevel as dealt (every tube of the level's tube size).
    virtual BoardShape CurrentLevelShape() const = 0;

    // The player's level counter.
    virtual int LevelCounter() const = 0;
    // The pour timings of the game configuration, as the pour animation uses them.
    virtual const AnimationData& GetAnimationData() const = 0;
};

}  // namespace Orlix::Solve
