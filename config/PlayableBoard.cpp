/*
 * Screens a board taken from data in steps that grow in cost: plain counts and colour ids first,
 * then a look for any layer, then loading into the solver's form, and last a search for a win. The
 * first step that fails ends the run, and its message starts with the field at fault. Nothing is
 * kept between calls.
 */
#include "config/PlayableBoard.h"

#include <algorithm>
#include <string>

#include "config/GameConfig.h"
#include "levels/Solve/HintSearch.h"
#include "levels/Solve/SolveBoard.h"

namespace Orlix {

platform::Result<void> PlayableBoard::Fits(const LevelData& board, int colourCount) {
    if (board.numberTube < 1 || board.numberTube > GameConfig::kMaxTubes) {
        return platform::Fail("numberTube: must be between 1 and " + std::to_string(GameConfig::kMaxTubes));
    }
    // The cast relies on the range check above: a negative count would turn into a huge size and
    // let any list through. Listing fewer tubes than numberTube is accepted.
    if (board.tubes.size() > static_cast<std::size_t>(board.numberTube)) {
        return platform::Fail("tubes: holds more tubes than numberTube");
    }
    // A count of 12 allows ids 0 to 11; zero or less falls back to kMaxColors.
    const int maxColour = colourCount > 0 ? colourCount : GameConfig::kMaxColors;
    for (std::size_t t = 0; t < board.tubes.size(); ++t) {
        const std::vector<int>& liquids = board.tubes[t].liquids;
        const std::string path = "tubes[" + std::to_string(t) + "].liquids";
        if (liquids.size() > static_cast<std::size_t>(kTubeSize)) {
            return platform::Fail(path + ": a tube holds at most " + std::to_string(kTubeSize) + " layers");
        }
        for (std::size_t l = 0; l < liquids.size(); ++l) {
            if (liquids[l] < 0 || liquids[l] >= maxColour) {
                return platform::Fail(path + "[" + std::to_string(l) + "]: colour id must be between 0 and " +
                                      std::to_string(maxColour - 1));
            }
        }
    }
    return platform::Ok();
}

platform::Result<void> PlayableBoard::Check(const LevelData& board, int colourCount) {
    if (auto fits = Fits(board, colourCount); !fits) {
        return fits;
    }
    // This also stops an empty tube list, which Fits accepts, because any_of over nothing is
    // false.
    const bool hasLayer = std::any_of(board.tubes.begin(), board.tubes.end(),
                                      [](const TubeData& tube) { return !tube.liquids.empty(); });
    if (!hasLayer) {
        return platform::Fail("tubes: the board holds no layer");
    }
    const auto tubes = Solve::SolveBoard::Load(board, Solve::BoardShape{});
    if (!tubes) {
        return platform::Fail("tubes: " + tubes.error());
    }
    if (Solve::HintSearch::IsSolved(*tubes)) {
        return platform::Fail("tubes: the board is solved before the first pour");
    }
    Solve::SearchSettings settings;
    settings.solveMaxTimeSeconds = kVerdictSeconds;
    settings.isStopOnFirstResult = true;
    settings.maxVisitedBytes = std::size_t{64} << 20;
    // Every verdict other than Unsolvable passes, so a search that ends undecided lets the board
    // in.
    if (Solve::HintSearch::Run(*tubes, settings).verdict == Solve::SolveVerdict::Unsolvable) {
        return platform::Fail("tubes: the solver proved the board cannot be won");
    }
    return platform::Ok();
}

}  // namespace Orlix
