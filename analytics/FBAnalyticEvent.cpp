/*
 * Hands events to the social SDK's log, or keeps them while it is not initialised. Kept events go
 * back through PushEvent in arrival order, so both paths share the same checks and log text. A
 * caller must trigger PushCachedEvents; PushEvent never sends older events itself.
 */
#include "analytics/FBAnalyticEvent.h"

#include "analytics/AnalyticLogText.h"
#include "platform/Log.h"
#include "sdk/AnalyticsLogs.h"

namespace Orlix {

FBAnalyticEvent::FBAnalyticEvent() : FBAnalyticEvent(sdk::SocialLog()) {}

FBAnalyticEvent::FBAnalyticEvent(sdk::SocialEventLog& sdk) : m_Sdk(sdk) {}

void FBAnalyticEvent::PushEvent(const std::string& eventName, float value, const AnalyticParams& param) {
    if (IsDisable) {
        return;
    }
    if (!m_Sdk.IsInitialized()) {
        platform::Log("Push Facebook Event Failed: " + eventName);
        m_ListCachedEvents.push_back(AnalyticEventData{eventName, value, param});
        return;
    }
    platform::Log("Push Facebook Event: " + eventName + ", " + FormatAnalyticValue(value));
    m_Sdk.LogAppEvent(eventName, value, param);
}

void FBAnalyticEvent::PushCachedEvents() {
    if (IsDisable || !m_Sdk.IsInitialized() || m_ListCachedEvents.empty()) {
        return;
    }
    platform::Log("Push Facebook CachedEvents: " + std::to_string(m_ListCachedEvents.size()));
    std::vector<AnalyticEventData> events;
    // PushEvent may append to the member list again, which would invalidate a loop running over
    // it.
    events.swap(m_ListCachedEvents);
    for (const AnalyticEventData& event : events) {
        PushEvent(event.eventName, event.value, event.param);
    }
}

}  // namespace Orlix
