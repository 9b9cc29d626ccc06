// The designer configuration: tutorial levels, colour and animation tables, difficulty tables, prices.
//
// Loaded once at start (GameConfigLoader) and read-only afterwards. Which animation set and which
// difficulty table apply depends on the feature flags, so those lookups take the Game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/AnimationData.h"
#include "board/LevelData.h"
#include "config/ColorData.h"
#include "config/EmptyConfig.h"
#include "config/Game.h"
#include "config/HintSkillConfig.h"
#include "config/InterDelayConfig.h"
#include "config/LevelList.h"
#include "config/LiveConfig.h"
#include "engine/math/Vector2.h"

namespace Orlix {

// One difficulty row (x, y, z, w), whole numbers stored as floats: x colours from level number y on;
// when z >= 1, levels whose number is a multiple of z get w colours instead.
using DifficultyRow = std::array<float, 4>;

struct GameConfig {
    // Most tubes the board lays out, and so the most colours a level may have (two tubes start empty).
    static constexpr int kMaxTubes = 15;
    static constexpr int kMaxColors = kMaxTubes - 2;

    EmptyConfig emptyConfig;
    LevelList listLevelTutorial;
    LevelData levelData;  // carried, not read
    ColorData colorData;
    AnimationData animDataV1;
    AnimationData animDataV2;
    AnimationData animDataSplitItRight;
    InterDelayConfig interDelayConfig;
    HintSkillConfig hintSkillConfig;
    LiveConfig liveConfig;
    float watchAdDelayDuration = 300.0f;
    std::int64_t watchAdInShopMoneyReward = 200;
    std::int64_t priceRandomBall = 300;
    std::int64_t priceRandomTube = 500;
    std::int64_t priceRandomTheme = 1000;
    std::vector<DifficultyRow> difficultyConfigV3;
    std::vector<DifficultyRow> difficultyConfigV7;
    engine::Vector2 levelProgressAddValue{0.15f, 0.25f};
    engine::Vector2 moneyEachLevelRange{15.0f, 30.0f};

    // The split-style set when isSplitItRight, else the second set when animDataVersion is 2, else the first.
    const AnimationData& animData(const Orlix::Game& game) const;
    // The version-7 table when difficultyVersion is 7, else the version-3 table.
    const std::vector<DifficultyRow>& difficultyConfig(const Orlix::Game& game) const;

    // Colour count for level counter `levelCounter` (level number levelCounter + 1) from the table the
    // flags select; nothing when no row applies, which is a configuration error.
    std::optional<int> DifficultyColorCount(const Orlix::Game& game, int levelCounter) const;
    // The same lookup on a given table: the last row in list order whose y <= level number.
    static std::optional<int> ColorCountFromTable(const std::vector<DifficultyRow>& table, int levelCounter);
    // The row that lookup takes for level counter `levelCounter`; null when none applies.
    static const DifficultyRow* RowFromTable(const std::vector<DifficultyRow>& table, int levelCounter);
};

}  // namespace Orlix
