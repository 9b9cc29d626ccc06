// The social back-end: every event goes unchanged (name, value to sum, parameter map) to the social
// SDK's app-event log.
//
// While the SDK does not report itself initialised the events wait in memory, and PushCachedEvents
// sends them once it does. User properties are not the social SDK's business. While IsDisable is
// set nothing is sent or queued. Main thread.
#pragma once

#include <vector>

#include "analytics/AnalyticEventData.h"
#include "services/IAnalyticEvent.h"

namespace sdk {
class SocialEventLog;
}

namespace Orlix {

class FBAnalyticEvent final : public IAnalyticEvent {
public:
    FBAnalyticEvent();
    // The SDK is borrowed and must outlive the module.
    explicit FBAnalyticEvent(sdk::SocialEventLog& sdk);

    void Init() override {}
    void PushCachedEvents() override;
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& param) override;
    void SetUserProperty(const std::string&, const std::string&) override {}

    std::size_t CachedEventCount() const { return m_ListCachedEvents.size(); }

private:
    std::vector<AnalyticEventData> m_ListCachedEvents;
    sdk::SocialEventLog& m_Sdk;
};

}  // namespace Orlix
