// A designer-made list of levels (the tutorial levels).
#pragma once

#include <vector>

#include "board/LevelData.h"

namespace Orlix {

struct LevelList {
    std::vector<LevelData> data;
};

}  // namespace Orlix
