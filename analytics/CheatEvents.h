// The developer menu's two events, without parameters: the menu was opened, or unlocked with its
// code. The menu itself is not part of this game; the events stay in the catalogue for it.
#pragma once

#include "analytics/AnalyticEvent.h"

namespace Orlix::TrackingEvent {

class OpenCheat final : public AnalyticEvent {
public:
    std::string Name() const override { return "open_cheat"; }
    std::optional<AnalyticParams> GetParams() const override { return std::nullopt; }
};

class UnlockCheat final : public AnalyticEvent {
public:
    std::string Name() const override { return "unlock_cheat"; }
    std::optional<AnalyticParams> GetParams() const override { return std::nullopt; }
};

}  // namespace Orlix::TrackingEvent
