// The logging-only analytics back-end: every event and user property is written to the log
// ("PushEvent: name value key=value ...", "SetUserProperty: name=value"). Bound with the
// no-analytics test switch, and as the inert back-end.
#pragma once

#include "services/IAnalyticEvent.h"

namespace Orlix {

class AnalyticEventMock final : public IAnalyticEvent {
public:
    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& param) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;
};

}  // namespace Orlix
