#include "gameplay/GamePlayGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/Pool.h"
#include "gameplay/TubeRules.h"

void GamePlayGroup::LocateGroup() {
    Orlix::Pool::Set<GamePlayGroup>(this);
}

std::vector<Orlix::Tube*> GamePlayGroup::ActiveTubes() const {
    std::vector<Orlix::Tube*> active;
    for (const auto& slot : tubes) {
        Orlix::Tube* tube = slot.Get();
        if (tube != nullptr && tube->gameObject()->activeSelf()) {
            active.push_back(tube);
        }
    }
    return active;
}

bool GamePlayGroup::CheckNoMoreMove() const {
    const std::vector<Orlix::Tube*> active = ActiveTubes();
    for (const Orlix::Tube* tube : active) {
        if (tube->liquidCount() == 0) {
            return false;
        }
    }
    return std::none_of(active.begin(), active.end(),
                        [&](const Orlix::Tube* tube) { return CheckTubeCanMove(active, *tube); });
}

bool GamePlayGroup::CheckTubeCanMove(const std::vector<Orlix::Tube*>& listActiveTube,
                                     const Orlix::Tube& tubeSprite) const {
    return std::any_of(listActiveTube.begin(), listActiveTube.end(), [&](const Orlix::Tube* other) {
        return other != nullptr && other != &tubeSprite && Check2TubeCanMove(*other, tubeSprite);
    });
}

bool GamePlayGroup::Check2TubeCanMove(const Orlix::Tube& tube1, const Orlix::Tube& tube2) const {
    if (tube1.liquidCount() == 0 || tube2.liquidCount() == 0) {
        return true;
    }
    if (tube1.TopLiquidColorId() != tube2.TopLiquidColorId()) {
        return false;
    }
    const int cap = std::min(tube1.maxLiquidPerTube(), tube2.maxLiquidPerTube());
    const int run1 = GetNumberBallSameColor(tube1);
    const int run2 = GetNumberBallSameColor(tube2);
    return cap >= run2 + tube1.liquidCount() || cap >= run1 + tube2.liquidCount();
}

int GamePlayGroup::GetNumberBallSameColor(const Orlix::Tube& tubeSprite) const {
    const std::vector<int> layers = tubeSprite.ListColorId();
    return Orlix::TubeRules::TopRun(layers);
}
