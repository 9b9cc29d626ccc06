/*
 * Picks the skin row for a tube height; with four rows, size 6 gives index 3 and size 0 gives
 * index 0.
 */
#include "shop/TubeSkinConfig.h"

#include <algorithm>

namespace Orlix {

const TubeSkinInfo& TubeSkinConfig::GetTubeInfo(int tubeSize, bool isUseFull) const {
    (void)isUseFull;
    if (listTubeInfo.empty()) {
        static const TubeSkinInfo kEmpty;
        return kEmpty;
    }
    const int last = static_cast<int>(listTubeInfo.size()) - 1;
    return listTubeInfo[static_cast<std::size_t>(std::clamp(tubeSize - 1, 0, last))];
}

}  // namespace Orlix
