/*
 * Decides which board a level starts with and which rules it is played under. The flags derived
 * from the level counter are written into the game settings first, because the choice reads the
 * bonus tube size from them. The choice then takes a tutorial board, a generated one or a
 * remembered one, or fails with a message. The chosen level and tube size can then be turned into
 * the solver's starting shape.
 */
#include "gameplay/LevelChoice.h"

#include <algorithm>

#include "levels/LevelGenerator.h"

namespace Orlix {

bool LevelChoice::IsHiddenLayerLevel(const Orlix::Game& game, int levelNumber) {
    // Spacing of three from level 5 on: 5, 8, 11. Without the flag it is the multiples of five.
    if (game.blankSortBossLevelSpacingV1) {
        return levelNumber >= 5 && (levelNumber - 5) % 3 == 0;
    }
    return levelNumber % 5 == 0;
}

int LevelChoice::GetNumLiquid(int levelCounter) {
    // The counter is zero-based, so counters 0 to 4 are levels 1 to 5, and seven colours start at
    // level 51.
    if (levelCounter <= 4) {
        return 3;
    }
    return levelCounter < 50 ? 5 : 7;
}

void LevelChoice::PrepareFlags(Orlix::Game& game, int levelCounter, bool isInBonusLevel) {
    const int levelNumber = levelCounter + 1;
    game.isEnableBlindMode = IsHiddenLayerLevel(game, levelNumber);
    if (isInBonusLevel) {
        game.SetBonusLevelTubeSize(levelNumber);
    }
}

Solve::RevealRule LevelChoice::RevealRuleOf(const Orlix::Game& game) {
    Solve::RevealRule rule;
    rule.isOneAtATime = game.blindMode == 1;
    rule.isAllOnComplete = game.isMultiTube && !game.isWaterBall;
    return rule;
}

Solve::BoardShape LevelChoice::StartShape(const Orlix::Game& game, const LevelData& level, int tubeSize) {
    Solve::BoardShape shape;
    // The larger count wins, so slots without layer data still get a capacity: numberTube 7 with 5
    // listed tubes gives 7.
    const int tubes = std::max(level.numberTube, static_cast<int>(level.tubes.size()));
    shape.capacities.assign(static_cast<std::size_t>(std::max(tubes, 0)), tubeSize);
    shape.isHaveMinorTube = game.isHaveMinorTube;
    shape.completionSize = tubeSize;
    if (game.IsBlindMode()) {
        for (int i = 0; i < tubes; ++i) {
            const std::size_t layers =
                i < static_cast<int>(level.tubes.size()) ? level.tubes[static_cast<std::size_t>(i)].liquids.size() : 0;
            // Only the top layer starts visible: 4 layers hide 3, while an empty or unlisted tube
            // hides 0.
            shape.hiddenLayers.push_back(std::max(static_cast<int>(layers) - 1, 0));
        }
        shape.reveal = RevealRuleOf(game);
    }
    return shape;
}

platform::Result<LevelChoice> LevelChoice::Choose(const Orlix::Game& game, const GameConfig& config,
                                                  int levelCounter, bool isInBonusLevel,
                                                  const LevelData* levelHint) {
    LevelChoice choice;
    choice.tubeSize = isInBonusLevel ? game.bonusLevelTubeSize : kMaxLiquid;
    const auto& tutorials = config.listLevelTutorial.data;
    const bool inTutorialRange = levelCounter >= 0 && levelCounter < static_cast<int>(tutorials.size());

    // Returns before the remembered board is looked at, so a guided tutorial level cannot be
    // replaced by it.
    if (game.isHaveTutorial && inTutorialRange) {
        choice.level = tutorials[static_cast<std::size_t>(levelCounter)];
        choice.source = Source::Tutorial;
        choice.isTutorial = true;
        choice.tutIndex = levelCounter == 0 ? 1 : 3;
        return choice;
    }

    if (game.isDifficultyBSP && inTutorialRange) {
        choice.level = tutorials[static_cast<std::size_t>(levelCounter)];
        choice.source = Source::Tutorial;
    } else {
        int colours = 0;
        if (game.isDifficultyBSP) {
            const auto fromTable = config.DifficultyColorCount(game, levelCounter);
            if (!fromTable) {
                return platform::Fail("no difficulty row applies to level " +
                                      std::to_string(levelCounter + 1));
            }
            colours = *fromTable;
        } else {
            colours = GetNumLiquid(levelCounter);
        }
        // Checked before generating, since the count may come from a configured table.
        if (colours < 1 || colours > GameConfig::kMaxColors) {
            return platform::Fail("level " + std::to_string(levelCounter + 1) + " asks for " +
                                  std::to_string(colours) + " colours; a board holds 1 to " +
                                  std::to_string(GameConfig::kMaxColors));
        }
        if (choice.tubeSize < 1) {
            return platform::Fail("tube size " + std::to_string(choice.tubeSize) + " cannot hold a layer");
        }
        choice.level = LevelGenerator::SimpleGenerateValidLevel(levelCounter, colours, choice.tubeSize);
        choice.source = Source::Generated;
        choice.numberColor = colours;
    }

    // Replaces only the board and its source; tubeSize and numberColor keep the values set above.
    // A failure above returns first, even when a remembered board exists.
    if (levelHint != nullptr) {
        choice.level = *levelHint;
        choice.source = Source::LevelHint;
    }
    return choice;
}

}  // namespace Orlix
