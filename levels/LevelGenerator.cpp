/*
 * Builds a board from a seed and deals again until a test accepts it. The overload without a
 * predicate passes TestLevelValid to the one that takes it, which calls SimpleGenerateLevel with
 * one seed after another and falls back to a fixed seed when the chain is used up. Every deal
 * shuffles through the generator shared in ListUtils, so each one replaces its state.
 */
#include "levels/LevelGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "levels/ListUtils.h"
#include "platform/Log.h"

namespace Orlix {

namespace {

// Seeds step down with 32-bit wrap-around, so a chain started anywhere stays defined.
std::int32_t StepSeed(std::int32_t seed, std::int32_t by) {
    // Unsigned subtraction wraps, while signed overflow would be undefined: the smallest int minus
    // 9999 becomes 2147473649.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) - static_cast<std::uint32_t>(by));
}

// Colour -> how many of `ids` hold it, as (colour, count) pairs sorted by colour.
std::vector<std::pair<int, int>> CountByColour(std::vector<int> ids) {
    // Sorting makes equal colours neighbours, so checking the last pair is enough; 3, 1, 3 gives
    // (1, 1), (3, 2). The binary search in TestLevelValid relies on this order.
    std::sort(ids.begin(), ids.end());
    std::vector<std::pair<int, int>> counts;
    for (const int id : ids) {
        if (!counts.empty() && counts.back().first == id) {
            ++counts.back().second;
        } else {
            counts.emplace_back(id, 1);
        }
    }
    return counts;
}

int ColoursWithCount(const std::vector<std::pair<int, int>>& counts, int count) {
    return static_cast<int>(
        std::count_if(counts.begin(), counts.end(), [count](const auto& c) { return c.second == count; }));
}

}  // namespace

LevelData LevelGenerator::SimpleGenerateLevel(std::int32_t levelSeed, int numberTypeBall, int liquidPerTube) {
    LevelData level;
    level.numberTube = numberTypeBall + 2;

    std::vector<int> pool;
    // A negative count cast to size_t would turn into a huge reserve request.
    if (numberTypeBall > 0 && liquidPerTube > 0) {
        pool.reserve(static_cast<std::size_t>(numberTypeBall) * static_cast<std::size_t>(liquidPerTube));
    }
    // The starting order is part of the result: filling the pool in another order would change the
    // boards that seeds produce. Three colours of four layers give 12 entries.
    for (int colour = 0; colour < numberTypeBall; ++colour) {
        for (int layer = 0; layer < liquidPerTube; ++layer) {
            pool.push_back(colour);
        }
    }
    ListUtils::ShuffleWithSeed(pool, levelSeed);

    // Taking from the front of the pool in order: tube t gets elements t * liquidPerTube onwards,
    // the first of them on top.
    std::size_t next = 0;
    level.tubes.reserve(numberTypeBall > 0 ? static_cast<std::size_t>(numberTypeBall) : 0);
    for (int tube = 0; tube < numberTypeBall; ++tube) {
        TubeData& data = level.tubes.emplace_back();
        data.liquids.reserve(liquidPerTube > 0 ? static_cast<std::size_t>(liquidPerTube) : 0);
        for (int layer = 0; layer < liquidPerTube && next < pool.size(); ++layer) {
            data.liquids.push_back(pool[next++]);
        }
    }
    return level;
}

bool LevelGenerator::TestLevelValid(const LevelData& levelData) {
    std::vector<int> bottoms;
    std::vector<int> tops;
    bottoms.reserve(levelData.tubes.size());
    tops.reserve(levelData.tubes.size());
    for (const TubeData& tube : levelData.tubes) {
        if (!tube.liquids.empty()) {
            bottoms.push_back(tube.liquids.back());
            tops.push_back(tube.liquids.front());
        }
    }
    const auto bottomCounts = CountByColour(std::move(bottoms));
    // The rejected pattern needs at least 4 * 2 + 4 * 1 = 12 non-empty tubes, so smaller boards
    // pass here or at the next test.
    if (ColoursWithCount(bottomCounts, 2) != 4) {
        return true;
    }
    if (ColoursWithCount(bottomCounts, 1) != 4) {
        return true;
    }
    const auto topCounts = CountByColour(std::move(tops));
    int shared = 0;
    for (const auto& [colour, count] : bottomCounts) {
        if (count != 2) {
            continue;
        }
        // Counts start at 1, so (colour, 0) sorts just before that colour's pair; the search may
        // still land on a later colour, hence the check on `first`.
        const auto top = std::lower_bound(topCounts.begin(), topCounts.end(), std::pair{colour, 0});
        if (top != topCounts.end() && top->first == colour && top->second == 2) {
            ++shared;
        }
    }
    return shared != 2;
}

LevelData LevelGenerator::SimpleGenerateValidLevel(std::int32_t levelSeed, int numberTypeBall,
                                                   int liquidPerTube) {
    return SimpleGenerateValidLevel(levelSeed, numberTypeBall, liquidPerTube, &TestLevelValid);
}

LevelData LevelGenerator::SimpleGenerateValidLevel(std::int32_t levelSeed, int numberTypeBall,
                                                   int liquidPerTube,
                                                   const std::function<bool(const LevelData&)>& isValid) {
    std::int32_t seed = levelSeed;
    int failures = 0;
    // At most kMaxFailures deals are tested, the first included.
    while (failures < kMaxFailures) {
        LevelData level = SimpleGenerateLevel(seed, numberTypeBall, liquidPerTube);
        if (isValid(level)) {
            return level;
        }
        platform::Log(fmt::format("Invalid Level Data {0}, Regenerating Count: {1}", seed, failures));
        ++failures;
        seed = StepSeed(seed, kSeedStep);
    }
    platform::Log(fmt::format("SimpleGenerateValidLevel Exceed While: {0}", seed));
    // Ignores levelSeed, so every exhausted chain with the same sizes ends on the same board; it
    // is not tested, which guarantees an end.
    return SimpleGenerateLevel(kFallbackSeed, numberTypeBall, liquidPerTube);
}

}  // namespace Orlix
