// One tube's contents at an undo snapshot.
#pragma once

#include <vector>

namespace Orlix {

struct TubeUndoData {
    // Board index of the tube.
    int id = 0;
    // The layers, top first (the order of TubeData::liquids).
    std::vector<int> colors;

    bool operator==(const TubeUndoData&) const = default;
};

}  // namespace Orlix
