/*
 * Writes one log line per call and keeps nothing, so there is never a cached event to replay;
 * IsDisable silences both calls, and the event's value is not logged.
 */
#include "analytics/AnalyticEventMock.h"

#include "analytics/AnalyticLogText.h"
#include "platform/Log.h"

void AnalyticEventMock::PushEvent(const std::string& eventName, float, const AnalyticParams& param) {
    if (IsDisable) {
        return;
    }
    platform::Log("AnalyticMockEvent " + eventName + ": " + AnalyticParamsJson(param));
}

void AnalyticEventMock::SetUserProperty(const std::string& name, const std::string& property) {
    if (IsDisable) {
        return;
    }
    platform::Log("AnalyticMock SetUserProperty: " + name + "; " + property);
}
