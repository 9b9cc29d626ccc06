#include "app/cli/DealtLevel.h"

#include "levels/Solve/SolveBoard.h"

namespace Orlix::cli {

platform::Result<DealtLevel> DealtLevel::ForCounter(const Orlix::Game& flags, const GameConfig& config,
                                                     int counter, bool isInBonusLevel) {
    DealtLevel dealt;
    dealt.game = flags;
    LevelChoice::PrepareFlags(dealt.game, counter, isInBonusLevel);
    auto choice = LevelChoice::Choose(dealt.game, config, counter, isInBonusLevel, nullptr);
    if (!choice) {
        return platform::Fail(choice.error());
    }
    dealt.choice = std::move(*choice);
    const int tubes = Orlix::Solve::SolveBoard::TubeCount(dealt.choice.level);
    dealt.shape.capacities.assign(static_cast<std::size_t>(tubes), dealt.choice.tubeSize);
    dealt.shape.isHaveMinorTube = dealt.game.isHaveMinorTube;
    dealt.shape.completionSize = dealt.choice.tubeSize;
    return dealt;
}

platform::Result<std::vector<Orlix::Solve::Tube>> DealtLevel::SolverTubes() const {
    return Orlix::Solve::SolveBoard::Load(choice.level, shape);
}

}  // namespace Orlix::cli
