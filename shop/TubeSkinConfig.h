// The geometry of one tube skin: one row of parts per tube height, plus the rows for full 3- and
// 5-layer tubes of bonus levels.
#pragma once

#include <vector>

#include "shop/TubeSkinInfo.h"

namespace Orlix {

struct TubeSkinConfig {
    // Row k is for a tube of k + 1 layers.
    std::vector<TubeSkinInfo> listTubeInfo;
    TubeSkinInfo tubeFull3Info;
    TubeSkinInfo tubeFull5Info;

    // Row clamp(tubeSize - 1, 0, rows - 1); isUseFull does not change the choice. A config without
    // rows answers a default row.
    const TubeSkinInfo& GetTubeInfo(int tubeSize, bool isUseFull) const;
};

}  // namespace Orlix
