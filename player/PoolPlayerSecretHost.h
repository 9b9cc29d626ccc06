// The game's host of the player record: the shared feature flags and designer configuration from the
// Pool, the engine's shared random source and the event bus of the current dispatcher.
//
// Every answer but the skin count reads the Pool at the moment of the call, so it always sees the objects
// registered last. The data controller installs the one instance (Instance()) in its awake hook,
// before the record is loaded, because AfterInit() already needs the hint-skill table and the lives
// settings. Main thread only.
#pragma once

#include "player/PlayerSecretHost.h"

namespace Orlix {

class PoolPlayerSecretHost final : public IPlayerSecretHost {
public:
    PlayerRecordFlags Flags() const override;
    std::vector<HintSkillType> HintSkillRows() const override;
    const LiveConfig& Lives() const override;
    // The number of tube skins of the cosmetics catalogue, as the scene recorded it when it loaded
    // the catalogue (SetTubeSkinCount); 0 before, so ChangeTubeId() leaves the selection alone.
    int TubeSkinCount() const override;
    void SetTubeSkinCount(int count) { m_TubeSkinCount = count < 0 ? 0 : count; }
    // The number of ball sets of the catalogue, recorded the same way (0 before: unknown).
    int BallSetCount() const { return m_BallSetCount; }
    void SetBallSetCount(int count) { m_BallSetCount = count < 0 ? 0 : count; }
    int RandomRange(int min, int maxExclusive) override;
    // No haptic output is bound yet; the tap is dropped.
    void Vibrate() override;
    // Through the current dispatcher; dropped when there is none.
    void RaiseEvent(std::string_view eventName) override;

    // The process-wide instance (it outlives every use).
    static PoolPlayerSecretHost& Instance();

private:
    int m_TubeSkinCount = 0;
    int m_BallSetCount = 0;
};

}  // namespace Orlix
