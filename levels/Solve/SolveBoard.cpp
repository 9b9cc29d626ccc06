/*
 * Turns level data and a board shape into the tubes the solver works on, and checks that a board
 * stays within the solver's limits. Load settles the tube count first, checks the shape's lists
 * against it, builds the tubes one by one and ends with FitsLimits on the whole board. Any
 * violation gives a failure message instead of a partial board. IsConsistent is a separate check
 * of the raw level data, which Load does not call.
 */
#include "levels/Solve/SolveBoard.h"

#include <algorithm>

namespace Orlix::Solve {

// Takes the larger of the two counts: numberTube 5 with 3 listed tubes gives 5, the last two
// empty, while numberTube 2 with 3 listed gives 3, so no listed tube is dropped.
int SolveBoard::TubeCount(const LevelData& levelData) {
    return std::max(levelData.numberTube, static_cast<int>(levelData.tubes.size()));
}

bool SolveBoard::FitsLimits(std::span<const Tube> tubes) {
    if (static_cast<int>(tubes.size()) > kMaxTubes) {
        return false;
    }
    // One hidden layer in any tube changes the colour limit for the whole board, so this must be
    // known before the first tube is checked.
    const bool hasHidden = std::any_of(tubes.begin(), tubes.end(), [](const Tube& t) { return t.hidden > 0; });
    const int maxColor = hasHidden ? kMaxHiddenBoardColorId : kMaxColorId;
    for (const Tube& tube : tubes) {
        if (tube.size < 1 || tube.size > kMaxTubeSize || tube.Count() > tube.size) {
            return false;
        }
        // At least one layer must be visible: with 3 layers, 2 hidden pass and 3 fail. An empty
        // tube must have hidden at 0.
        if (tube.hidden < 0 || (tube.hidden > 0 && tube.hidden >= tube.Count())) {
            return false;
        }
        for (int ball : tube.balls) {
            if (ball < 0 || ball > maxColor) {
                return false;
            }
        }
    }
    return true;
}

// Stricter than TubeCount about surplus tubes: listing more than numberTube fails here. Listing
// fewer passes, as long as some tube holds a layer.
platform::Result<void> SolveBoard::IsConsistent(const LevelData& levelData) {
    if (levelData.numberTube < 1) {
        return platform::Fail("numberTube is " + std::to_string(levelData.numberTube) +
                              ", at least 1 is needed");
    }
    if (static_cast<int>(levelData.tubes.size()) > levelData.numberTube) {
        return platform::Fail(std::to_string(levelData.tubes.size()) + " tubes are listed for numberTube " +
                              std::to_string(levelData.numberTube));
    }
    const bool hasLayers = std::any_of(levelData.tubes.begin(), levelData.tubes.end(),
                                       [](const TubeData& tube) { return !tube.liquids.empty(); });
    if (!hasLayers) {
        return platform::Fail("no tube holds a layer");
    }
    return platform::Ok();
}

platform::Result<std::vector<Tube>> SolveBoard::Load(const LevelData& levelData, const BoardShape& shape) {
    const int n = TubeCount(levelData);
    if (shape.completionSize < 0 || shape.completionSize > kMaxTubeSize) {
        return platform::Fail("completion size " + std::to_string(shape.completionSize) +
                              " is outside 0 to " + std::to_string(kMaxTubeSize));
    }
    if (n > kMaxTubes) {
        return platform::Fail("board has " + std::to_string(n) + " tubes, at most " +
                              std::to_string(kMaxTubes) + " are allowed");
    }
    // An empty list means no capacities were given. Otherwise there must be one per tube, because
    // the loop below indexes the list by tube.
    if (!shape.capacities.empty() && static_cast<int>(shape.capacities.size()) != n) {
        return platform::Fail("board has " + std::to_string(n) + " tubes but " +
                              std::to_string(shape.capacities.size()) + " capacities were given");
    }
    if (!shape.hiddenLayers.empty() && static_cast<int>(shape.hiddenLayers.size()) != n) {
        return platform::Fail("board has " + std::to_string(n) + " tubes but " +
                              std::to_string(shape.hiddenLayers.size()) + " hidden-layer counts were given");
    }
    std::vector<Tube> loaded;
    loaded.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int size =
            shape.capacities.empty() ? kNormalTubeSize : shape.capacities[static_cast<std::size_t>(i)];
        if (size < 1 || size > kMaxTubeSize) {
            return platform::Fail("tube " + std::to_string(i) + " has capacity " + std::to_string(size) +
                                  ", allowed are 1 to " + std::to_string(kMaxTubeSize));
        }
        // With isHaveMinorTube all tubes share one completion size, whatever their capacity:
        // completionSize 3 gives a tube of capacity 5 the value 3, and 0 falls back to
        // kNormalTubeSize. Without it, that tube gets 5.
        const int minorCompletion = shape.completionSize > 0 ? shape.completionSize : kNormalTubeSize;
        Tube tube(i, size, shape.isHaveMinorTube ? minorCompletion : size);
        // Tubes beyond the listed ones stay empty.
        if (i < static_cast<int>(levelData.tubes.size())) {
            const std::vector<int>& liquids = levelData.tubes[static_cast<std::size_t>(i)].liquids;
            if (static_cast<int>(liquids.size()) > size) {
                return platform::Fail("tube " + std::to_string(i) + " holds " +
                                      std::to_string(liquids.size()) + " layers but its capacity is " +
                                      std::to_string(size));
            }
            // Level lists are top first; solver tubes are bottom first.
            for (auto it = liquids.rbegin(); it != liquids.rend(); ++it) {
                // Only the general colour limit can be tested here, since a later tube may still
                // bring the first hidden layer.
                if (*it < 0 || *it > kMaxColorId) {
                    return platform::Fail("tube " + std::to_string(i) + " holds colour id " +
                                          std::to_string(*it) + ", allowed are 0 to " +
                                          std::to_string(kMaxColorId));
                }
                tube.balls.push_back(*it);
            }
        }
        // Runs after the layers are in, because the bound comes from Count(): 4 layers with 4
        // hidden become 3, and -1 becomes 0. The inner max keeps the upper bound at 0 for an empty
        // tube, as std::clamp needs bounds in order.
        if (!shape.hiddenLayers.empty()) {
            // The game hides every layer but the top one (an empty tube counts -1, hiding nothing).
            tube.hidden = std::clamp(shape.hiddenLayers[static_cast<std::size_t>(i)], 0,
                                     std::max(tube.Count() - 1, 0));
        }
        loaded.push_back(std::move(tube));
    }
    // Tube count, capacities, layer counts and hidden counts are settled by now, so only the
    // colour limit of a board with hidden layers can still fail, which is why the message names
    // just that.
    if (!FitsLimits(loaded)) {
        return platform::Fail("a board with hidden layers takes colour ids 0 to " +
                              std::to_string(kMaxHiddenBoardColorId));
    }
    return loaded;
}

}  // namespace Orlix::Solve
