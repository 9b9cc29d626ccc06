// The confetti burst shown when a tube is completed: one of the particle bursts among its children,
// picked at random and played at the tube.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "framework/BaseBehaviour.h"

namespace engine {
class ParticleEmitter;
}

namespace Orlix {

class ConfettiDirection : public engine::Cloneable<ConfettiDirection, BaseBehaviour> {
public:
    ConfettiDirection() = default;
    ConfettiDirection(const ConfettiDirection& other) : Cloneable(other) {}

    std::vector<engine::ParticleEmitter*> confettiList;

    // Collects every child's emitter, hides each and switches off its play-on-creation.
    void Awake() override;
    // Hides all, picks one emitter at random, moves it to position (world), rewinds, shows, plays.
    void StartEffect(engine::Vector3 position);
    void StartEffect() { StartEffect(engine::Vector3::zero()); }
    void StopEffect();
    void StopEffectNormally() { StopEffect(); }
};

}  // namespace Orlix
