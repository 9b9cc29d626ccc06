// One tube's contents as designers and the generator write them.
#pragma once

#include <vector>

namespace Orlix {

struct TubeData {
    // Colour ids, element 0 the top layer, the last element the bottom layer.
    std::vector<int> liquids;

    bool operator==(const TubeData&) const = default;
};

}  // namespace Orlix
