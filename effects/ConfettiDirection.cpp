/*
 * Plays one randomly chosen particle burst at a time. Waking gathers the emitters of the direct
 * children and hides their objects, and a start hides them all again before it shows one.
 */
#include "effects/ConfettiDirection.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/ui/ParticleEmitter.h"

namespace Orlix {

void ConfettiDirection::Awake() {
    confettiList.clear();
    for (const auto& child : gameObject()->children()) {
        if (auto* emitter = child->GetComponent<engine::ParticleEmitter>()) {
            confettiList.push_back(emitter);
            emitter->SetPlayOnAwake(false);
            child->SetActive(false);
        }
    }
}

void ConfettiDirection::StopEffect() {
    for (engine::ParticleEmitter* emitter : confettiList) {
        emitter->gameObject()->SetActive(false);
    }
}

void ConfettiDirection::StartEffect(engine::Vector3 position) {
    // Hiding comes first, so a burst still on screen from an earlier call goes away before the
    // next one is picked.
    StopEffect();
    if (confettiList.empty()) {
        return;
    }
    engine::ParticleEmitter* emitter = confettiList[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(confettiList.size())))];
    emitter->transform()->SetPosition(position);
    emitter->Rewind();
    emitter->gameObject()->SetActive(true);
    emitter->Play();
}

}  // namespace Orlix
