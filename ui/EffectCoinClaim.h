// The flying coins of a gold gain: up to one coin per picture bursts out around the centre and
// flies one after another into the destination (the gold display), and the displayed total counts
// up as each coin lands ("GamePlay.UPDATE_MONEY_TEXT").
//
// The game controller points coinDes at its target before each use. A new flight stops the previous
// one; stopping leaves the displayed number where it was (the caller writes the final one).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/tween/Sequence.h"
#include "framework/BaseBehaviour.h"

namespace Orlix {

class EffectCoinClaim final : public engine::Cloneable<EffectCoinClaim, BaseBehaviour> {
public:
    EffectCoinClaim() = default;
    EffectCoinClaim(const EffectCoinClaim& other) = default;

    // The coin pictures; their count is the most coins that fly at once.
    std::vector<engine::ObjectHandle<engine::GameObject>> effectCoins;
    engine::ObjectHandle<engine::GameObject> coinDes;
    engine::ObjectHandle<engine::GameObject> EffectCoins;
    float allTimeSpawn = 0.3f;

    // Flies min(coins, money) coins, counting the display from endMoney - money up to endMoney.
    void SpawnEffect(std::int64_t money, std::int64_t endMoney);
    void StopEffect();
    bool IsFlying() const { return m_Sequence.IsActive(); }

    void OnDestroy() override { m_Sequence.Kill(); }

private:
    engine::Sequence m_Sequence;
};

}  // namespace Orlix
