/*
 * Connects the player record to the running game by forwarding each request to the Pool, the
 * random source, the haptics or the event bus. The tube skin count is the only state held here; it
 * has to be set from outside before it is more than 0.
 */
#include "player/PoolPlayerSecretHost.h"

#include <string>

#include "config/Game.h"
#include "config/GameConfig.h"
#include "engine/math/Random.h"
#include "framework/EventController.h"
#include "framework/Pool.h"
#include "platform/Haptics.h"

namespace Orlix {

PlayerRecordFlags PoolPlayerSecretHost::Flags() const {
    const Orlix::Game& game = *Orlix::Pool::Get<Orlix::Game>();
    PlayerRecordFlags flags;
    flags.isHaveMinorTube = game.isHaveMinorTube;
    flags.isHaveNewShopTab = game.isHaveNewShopTab;
    flags.isSoundDefaultOn = game.isSoundDefaultOn;
    flags.isHapticFeedbackDefaultOn = game.isHapticFeedbackDefaultOn;
    return flags;
}

// Copies just the skill types into a new vector, so the caller's list is unaffected by later
// configuration changes.
std::vector<HintSkillType> PoolPlayerSecretHost::HintSkillRows() const {
    std::vector<HintSkillType> rows;
    for (const HintSkillInfo& info : Orlix::Pool::Get<GameConfig>()->hintSkillConfig.listSkill) {
        rows.push_back(info.skillType);
    }
    return rows;
}

// Returns a reference into the pooled GameConfig, not a copy: it must not be kept beyond that
// object's life.
const LiveConfig& PoolPlayerSecretHost::Lives() const {
    return Orlix::Pool::Get<GameConfig>()->liveConfig;
}

int PoolPlayerSecretHost::TubeSkinCount() const {
    return m_TubeSkinCount;
}

int PoolPlayerSecretHost::RandomRange(int min, int maxExclusive) {
    return engine::Random::Range(min, maxExclusive);
}

void PoolPlayerSecretHost::Vibrate() {
    // A light impact: a short, soft rumble.
    platform::Haptics().Pulse(0.35f, 60);
}

void PoolPlayerSecretHost::RaiseEvent(std::string_view eventName) {
    Orlix::EventController::RaiseEvent(std::string(eventName), EventParam());
}

PoolPlayerSecretHost& PoolPlayerSecretHost::Instance() {
    static PoolPlayerSecretHost host;
    return host;
}

}  // namespace Orlix
