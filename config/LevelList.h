// A designer-made list of levels (the tutorial levels).
#pragma once

#include <vector>

#include "board/LevelData.h"

struct LevelList {
    std::vector<LevelData> data;
};
