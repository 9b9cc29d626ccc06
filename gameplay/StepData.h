// One undo step: snapshots of the two tubes of a move, taken just before the move.
#pragma once

#include <vector>

#include "gameplay/TubeUndoData.h"

namespace Orlix {
class Tube;

struct StepData {
    // Exactly two snapshots: first the source tube, then the target tube.
    std::vector<TubeUndoData> tubeDatas;

    StepData() = default;
    StepData(const Orlix::Tube& source, const Orlix::Tube& target);
};

}  // namespace Orlix
