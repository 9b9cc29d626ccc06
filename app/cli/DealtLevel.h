// The board the game deals at one level counter, with the shape the solver needs to search it.
//
// The tools that look at a level as a player meets it (solve --counter, solve-times, level-atlas and
// the hint benchmark) start here, so they all see the same flags, the same deal, the same capacities
// and the same covers as the game's level set-up.
#pragma once

#include <vector>

#include "config/Game.h"
#include "config/GameConfig.h"
#include "gameplay/LevelChoice.h"
#include "levels/Solve/BoardShape.h"
#include "levels/Solve/SearchSettings.h"
#include "levels/Solve/Tube.h"
#include "platform/Result.h"

namespace Orlix::cli {

struct DealtLevel {
    // The flags after the level set-up's per-level updates (hidden-layer level, bonus tube size).
    Orlix::Game game;
    LevelChoice choice;
    // The board as it starts (LevelChoice::StartShape): every tube at the level's tube size and, on
    // a hidden-layer level, the covers over all but each tube's top layer and how they lift.
    Orlix::Solve::BoardShape shape;

    // Deals counter `counter` with a copy of `flags` (the shipped final flags or the defaults); an
    // error when the configuration cannot build the level.
    static platform::Result<DealtLevel> ForCounter(const Orlix::Game& flags, const GameConfig& config,
                                                   int counter, bool isInBonusLevel = false);

    // The solver's tubes for the deal.
    platform::Result<std::vector<Orlix::Solve::Tube>> SolverTubes() const;

    // The game's hint settings for the deal: its first solution within `seconds`, with the deal's
    // reveal rule.
    Orlix::Solve::SearchSettings HintSettings(float seconds = Orlix::Solve::SearchSettings::kHintSeconds) const;
};

}  // namespace Orlix::cli
