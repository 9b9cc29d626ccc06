/*
 * Picks which designer data applies under the current flags: the animation set, and the difficulty
 * table with the colour count it gives a level. DifficultyColorCount selects the table,
 * RowFromTable scans it for the governing row, and ColorCountFromTable turns that row's floats
 * into a count. These lookups change nothing in the configuration. BaseController::Config hands
 * controllers the pooled instance.
 */
#include "config/GameConfig.h"

#include <cmath>
#include <limits>
#include "framework/BaseController.h"
#include "framework/Pool.h"

namespace Orlix {

namespace {

// Truncation toward zero, or nothing for a value no int can hold (a broken row).
std::optional<long long> Whole(float value) {
    // NaN and infinities fail the first test; the second refuses magnitudes from 2^31 up, so the
    // later casts to int stay defined.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0f) {
        return std::nullopt;
    }
    return static_cast<long long>(value);
}

}  // namespace

const AnimationData& GameConfig::animData(const Orlix::Game& game) const {
    if (game.isSplitItRight) {
        return animDataSplitItRight;
    }
    return game.animDataVersion == 2 ? animDataV2 : animDataV1;
}

const std::vector<DifficultyRow>& GameConfig::difficultyConfig(const Orlix::Game& game) const {
    return game.difficultyVersion == 7 ? difficultyConfigV7 : difficultyConfigV3;
}

std::optional<int> GameConfig::DifficultyColorCount(const Orlix::Game& game, int levelCounter) const {
    return ColorCountFromTable(difficultyConfig(game), levelCounter);
}

const DifficultyRow* GameConfig::RowFromTable(const std::vector<DifficultyRow>& table, int levelCounter) {
    // Widened before adding 1, so the largest int counter cannot overflow.
    const long long levelNumber = static_cast<long long>(levelCounter) + 1;
    const DifficultyRow* chosen = nullptr;
    // No early exit: a later matching row replaces an earlier one, even when both have the same y.
    for (const DifficultyRow& row : table) {
        if (row[1] <= static_cast<float>(levelNumber)) {
            chosen = &row;
        }
    }
    return chosen;
}

std::optional<int> GameConfig::ColorCountFromTable(const std::vector<DifficultyRow>& table,
                                                   int levelCounter) {
    const long long levelNumber = static_cast<long long>(levelCounter) + 1;
    const DifficultyRow* chosen = RowFromTable(table, levelCounter);
    if (chosen == nullptr) {
        return std::nullopt;
    }
    const DifficultyRow& row = *chosen;
    const auto x = Whole(row[0]);
    const auto z = Whole(row[2]);
    const auto w = Whole(row[3]);
    if (!x || !z || !w) {
        return std::nullopt;
    }
    // A z between 0 and 1 truncates to a period of 0, which never matches.
    if (row[2] > 0.0f && *z > 0 && levelNumber % *z == 0) {
        return static_cast<int>(*w);
    }
    return static_cast<int>(*x);
}

GameConfig& BaseController::Config() const {
    return *Pool::Get<GameConfig>();
}

}  // namespace Orlix
