/*
 * Deals one level on its own copy of the flags and keeps deal and start shape together. The
 * solver's tubes and the hint settings are both built from that stored shape, so a search sees the
 * covers and capacities of the same deal.
 */
#include "app/cli/DealtLevel.h"

#include "levels/Solve/SolveBoard.h"

namespace Orlix::cli {

platform::Result<DealtLevel> DealtLevel::ForCounter(const Orlix::Game& flags, const GameConfig& config,
                                                     int counter, bool isInBonusLevel) {
    DealtLevel dealt;
    dealt.game = flags;
    // Must come before Choose and StartShape, since both are handed the flags it updates.
    LevelChoice::PrepareFlags(dealt.game, counter, isInBonusLevel);
    auto choice = LevelChoice::Choose(dealt.game, config, counter, isInBonusLevel, nullptr);
    if (!choice) {
        return platform::Fail(choice.error());
    }
    dealt.choice = std::move(*choice);
    dealt.shape = dealt.choice.StartShape(dealt.game);
    return dealt;
}

platform::Result<std::vector<Orlix::Solve::Tube>> DealtLevel::SolverTubes() const {
    return Orlix::Solve::SolveBoard::Load(choice.level, shape);
}

Orlix::Solve::SearchSettings DealtLevel::HintSettings(float seconds) const {
    Orlix::Solve::SearchSettings hint;
    hint.isStopOnFirstResult = true;
    hint.solveMaxTimeSeconds = seconds;
    hint.reveal = shape.reveal;
    return hint;
}

}  // namespace Orlix::cli
