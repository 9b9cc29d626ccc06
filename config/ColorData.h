// The colour table: which colour each colour id shows, in the day and night sets, and the cover of a hidden
// layer.
#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace Orlix {

struct ColorData {
    std::vector<engine::Color> colors;
    std::vector<engine::Color> colorsNightV1;
    engine::Color blindColor;

    // The colour of `id` in the night set when `useColorNightV1`, else the day set; ids past the end
    // wrap around (negative ones too). An empty set gives the hidden-layer colour.
    engine::Color GetColor(int id, bool useColorNightV1) const {
        const std::vector<engine::Color>& set = useColorNightV1 ? colorsNightV1 : colors;
        if (set.empty()) {
            return blindColor;
        }
        const int size = static_cast<int>(set.size());
        return set[static_cast<std::size_t>(((id % size) + size) % size)];
    }

    bool operator==(const ColorData&) const = default;
};

}  // namespace Orlix
