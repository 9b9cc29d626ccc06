// One pour of a solver solution: from which tube, into which, and how many layers.
#pragma once

namespace Orlix::Solve {

struct Move {
    int x = 0;              // source tube index
    int y = 0;              // target tube index
    int countBallMove = 0;  // layers poured
    bool isMoved = false;   // playback bookkeeping; the search never reads it

    bool operator==(const Move&) const = default;
};

}  // namespace Orlix::Solve
