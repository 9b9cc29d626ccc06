// The pure rules of a tube's layers, shared by the board's tubes and the hint solver.
//
// Layers are passed bottom first (element 0 is the bottom layer), as a tube keeps them.
#pragma once

#include <span>

namespace Orlix {

struct TubeRules {
    // Length of the run of equal colours at the top; 0 for an empty tube.
    static int TopRun(std::span<const int> bottomFirst);

    // Completion test with `count` standing for the layer count: empty is complete,
    // fewer layers than `completionSize` is not, more is, and exactly
    // `completionSize` is complete when the bottom `count` layers are all the bottom colour.
    static bool IsComplete(std::span<const int> bottomFirst, int count, int completionSize);
    static bool IsComplete(std::span<const int> bottomFirst, int completionSize) {
        return IsComplete(bottomFirst, static_cast<int>(bottomFirst.size()), completionSize);
    }
};

}  // namespace Orlix
