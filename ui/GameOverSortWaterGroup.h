// The second look of the older level-end screen: a title icon that pops in with its glow, and a
// next button that appears only once the icon has settled.
//
// Its tweens are named "effect" and "delay" followed by the screen object's numeric identity and are
// stopped by name when the screen goes, so none outlives it.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "ui/GameOverGroup.h"

namespace Orlix {

class GameOverSortWaterGroup final : public engine::Cloneable<GameOverSortWaterGroup, GameOverGroup> {
public:
    GameOverSortWaterGroup() = default;
    GameOverSortWaterGroup(const GameOverSortWaterGroup& other) = default;

    // Seconds between the end of the title effect and the next button appearing.
    float delayShowNextTime = 0.5f;
    engine::ObjectHandle<engine::GameObject> titleIcon;
    engine::ObjectHandle<engine::GameObject> glow;

    // The base show, then the title effect; the next button stays hidden until it has run.
    void Show() override;
    void OnDestroy() override;

    std::string EffectId() const;
    std::string DelayId() const;
};

}  // namespace Orlix
