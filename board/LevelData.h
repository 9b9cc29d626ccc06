// A level as dealt: how many tubes the board has and what the first tubes hold.
#pragma once

#include <vector>

#include "board/TubeData.h"

namespace Orlix {

struct LevelData {
    // Number of tubes on the board when the level starts.
    int numberTube = 0;
    // Contents of the first tubes in board order; tubes from tubes.size() up to
    // numberTube - 1 start empty.
    std::vector<TubeData> tubes;

    bool operator==(const LevelData&) const = default;
};

}  // namespace Orlix
