// Decides which board a level counter plays: a tutorial level, a generated deal, or a stored hint board.
//
// The level set-up asks it once per level start; the command-line tool asks it to show what the game
// deals. It reads the flags and the configuration only: the per-level flag updates (hidden-layer
// level, bonus tube size) are PrepareFlags, which the set-up runs first.
#pragma once

#include <optional>
#include <string>

#include "board/LevelData.h"
#include "config/Game.h"
#include "config/GameConfig.h"
#include "levels/Solve/BoardShape.h"
#include "levels/Solve/RevealRule.h"
#include "platform/Result.h"

namespace Orlix {

struct LevelChoice {
    // Capacity of a tube outside bonus levels.
    static constexpr int kMaxLiquid = 4;

    enum class Source { Tutorial, Generated, LevelHint };

    LevelData level;
    Source source = Source::Generated;
    // The tutorial guidance runs (a tutorial level played with the tutorial flag on).
    bool isTutorial = false;
    // First guidance step: 1 for the first tutorial level, 3 for the others; 0 without guidance.
    int tutIndex = 0;
    // Colours asked of the generator; 0 when the level was not generated.
    int numberColor = 0;
    // Layers per tube: the bonus tube size in a bonus level, else 4.
    int tubeSize = kMaxLiquid;

    // Hidden-layer level by level number (counter + 1): 5, 8, 11, ... with
    // blankSortBossLevelSpacingV1, otherwise the multiples of 5.
    static bool IsHiddenLayerLevel(const Orlix::Game& game, int levelNumber);
    // Colour count without the difficulty table: 3 up to counter 4, 5 below 50, 7 from 50 on.
    static int GetNumLiquid(int levelCounter);

    // Per-level flag updates: isEnableBlindMode, and in a bonus level the bonus tube size drawn for
    // the level number.
    static void PrepareFlags(Orlix::Game& game, int levelCounter, bool isInBonusLevel);

    // How hidden layers come to light under the flags: one at a time with blindMode 1, else the top
    // run; a tube completed by a multi pour shows them all (the ball style never reveals, and pours
    // one layer anyway).
    static Solve::RevealRule RevealRuleOf(const Orlix::Game& game);
    // The solver's view of a level as it starts: every tube of `tubeSize` layers, the completion
    // rule, and in a hidden-layer level every layer but each tube's top hidden.
    static Solve::BoardShape StartShape(const Orlix::Game& game, const LevelData& level, int tubeSize);
    Solve::BoardShape StartShape(const Orlix::Game& game) const { return StartShape(game, level, tubeSize); }

    // The level for `levelCounter`. A stored hint board for this level replaces a non-guided choice.
    // An error when the configuration cannot build it (no difficulty row applies, or the colour
    // count does not fit the board).
    static platform::Result<LevelChoice> Choose(const Orlix::Game& game, const GameConfig& config,
                                                int levelCounter, bool isInBonusLevel,
                                                const LevelData* levelHint);
};

}  // namespace Orlix
