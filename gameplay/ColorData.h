// The colour table: which colour each colour id shows, in the day and night sets, and the cover of a hidden
// layer.
#pragma once

#include <vector>

#include "gameplay/Rgba.h"

struct ColorData {
    std::vector<Rgba> colors;
    std::vector<Rgba> colorsNightV1;
    Rgba blindColor;

    // The colour of `id` in the night set when `useColorNightV1`, else the day set; ids past the end
    // wrap around (negative ones too). An empty set gives the hidden-layer colour.
    Rgba GetColor(int id, bool useColorNightV1) const {
        const std::vector<Rgba>& set = useColorNightV1 ? colorsNightV1 : colors;
        if (set.empty()) {
            return blindColor;
        }
        const int size = static_cast<int>(set.size());
        return set[static_cast<std::size_t>(((id % size) + size) % size)];
    }

    bool operator==(const ColorData&) const = default;
};
