// What the player record and its lives need from the rest of the game: the feature flags it reads, the
// designer tables, the shared random source, vibration and the event bus.
//
// The record is plain data; the few operations that reach outside it go through the one host installed
// here. The host that binds the real feature flags (Orlix::Game), the designer configuration and the
// event bus is installed at start by whoever owns them; until then an inert host answers the flags'
// defaults, an empty hint-skill table, default lives settings, no tube skins, a private random source,
// and drops vibrations and events.
#pragma once

#include <string_view>
#include <vector>

#include "gameplay/HintSkillType.h"
#include "player/LiveConfig.h"

// The feature flags the record reads (members of Orlix::Game with the same names and defaults).
struct PlayerRecordFlags {
    bool isHaveMinorTube = false;
    bool isHaveNewShopTab = true;
    bool isSoundDefaultOn = true;
    bool isHapticFeedbackDefaultOn = false;
};

// Events the record raises, each with an empty argument bundle.
inline constexpr std::string_view kEventOnChangeLanguageDone = "GamePlay.ON_CHANGE_LANGUAGE_DONE";
inline constexpr std::string_view kEventOnChangeInfiniteLive = "GamePlay.ON_CHANGE_INFINITE_LIVE";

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
    // Raises a named event with an empty argument bundle.
    virtual void RaiseEvent(std::string_view eventName) = 0;

    // The installed host (the inert one until Install is called).
    static IPlayerSecretHost& Current();
    // Installs a host that outlives its use; nullptr goes back to the inert host.
    static void Install(IPlayerSecretHost* host);
};
