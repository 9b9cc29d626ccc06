// What the player record and its lives need from the rest of the game: the feature flags it reads, the
// designer tables, the shared random source, vibration and the event bus.
//
// The record is plain data; the few operations that reach outside it go through the one host installed
// here. The game's host (PoolPlayerSecretHost: the shared feature flags, the designer configuration,
// the engine's random source and the event bus) is installed by the data controller's awake hook;
// until then an inert host answers the flags' defaults, an empty hint-skill table, default lives
// settings, no tube skins, a private random source, and drops vibrations and events.
#pragma once

#include <string_view>
#include <vector>

#include "config/HintSkillType.h"
#include "config/LiveConfig.h"

namespace Orlix {

// The feature flags the record reads (members of Orlix::Game with the same names and defaults).
struct PlayerRecordFlags {
    bool isHaveMinorTube = false;
    bool isHaveNewShopTab = true;
    bool isSoundDefaultOn = true;
    bool isHapticFeedbackDefaultOn = false;
};

class IPlayerSecretHost {
public:
    virtual ~IPlayerSecretHost() = default;

    virtual PlayerRecordFlags Flags() const = 0;
    // The skill type of every row of the designer hint-skill table, in row order.
    virtual std::vector<HintSkillType> HintSkillRows() const = 0;
    // The designer lives settings (the game configuration's liveConfig).
    virtual const LiveConfig& Lives() const = 0;
    // How many tube skins the game resources hold.
    virtual int TubeSkinCount() const = 0;
    // The engine's shared random source: an integer in [min, maxExclusive).
    virtual int RandomRange(int min, int maxExclusive) = 0;
    // One light-impact vibration.
    virtual void Vibrate() = 0;
    // Raises a named event (one of EventList's names) with an empty argument bundle.
    virtual void RaiseEvent(std::string_view eventName) = 0;

    // The installed host (the inert one until Install is called).
    static IPlayerSecretHost& Current();
    // Installs a host that outlives its use; nullptr goes back to the inert host.
    static void Install(IPlayerSecretHost* host);
};

}  // namespace Orlix
