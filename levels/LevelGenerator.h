// Deals generated levels: the same seed, colour count and tube size always give the same board.
//
// A deal is a pool of colour layers shuffled with the seed and dealt into full tubes, plus two empty
// tubes that have no entry in `tubes`. One pattern of bottom and top colours is rejected and
// re-dealt with another seed. Runs on the main thread (it reseeds ListUtils' shared generator).
#pragma once

#include <cstdint>
#include <functional>

#include "board/LevelData.h"

namespace Orlix {

class LevelGenerator {
public:
    // Re-deals tried after the first rejection before giving up on the seed chain.
    static constexpr int kMaxFailures = 1001;
    // Each re-deal uses the previous seed minus this step.
    static constexpr std::int32_t kSeedStep = 9999;
    // Seed of the untested fallback deal once every re-deal was rejected.
    static constexpr std::int32_t kFallbackSeed = 100001;

    // The deal the game plays: the first accepted deal of the seeds levelSeed, levelSeed - 9999, ...
    // Always returns a level; rejections are reported in the debug log only.
    static LevelData SimpleGenerateValidLevel(std::int32_t levelSeed, int numberTypeBall, int liquidPerTube);
    // The same chain with another acceptance test (lets tests reach the fallback).
    static LevelData SimpleGenerateValidLevel(std::int32_t levelSeed, int numberTypeBall, int liquidPerTube,
                                              const std::function<bool(const LevelData&)>& isValid);

    // One deal, untested: numberTube = numberTypeBall + 2, one full tube per colour, element 0 on top.
    static LevelData SimpleGenerateLevel(std::int32_t levelSeed, int numberTypeBall, int liquidPerTube);

    // False for the one rejected pattern: bottoms of 4 colours twice and 4 colours once, where
    // exactly 2 of the twice-bottom colours also top exactly 2 tubes. Only `tubes` takes part;
    // empty tubes have neither bottom nor top.
    static bool TestLevelValid(const LevelData& levelData);
};

}  // namespace Orlix
