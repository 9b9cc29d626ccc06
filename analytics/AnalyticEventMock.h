// The logging-only back-end of the development build and of the no-analytics test switch: every
// event and user property goes to the log, nowhere else.
#pragma once

#include "services/IAnalyticEvent.h"

class AnalyticEventMock final : public IAnalyticEvent {
public:
    void Init() override {}
    void PushCachedEvents() override {}
    // Logs "AnalyticMockEvent <name>: <parameters as JSON>".
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& param) override;
    // Logs "AnalyticMock SetUserProperty: <name>; <property>".
    void SetUserProperty(const std::string& name, const std::string& property) override;
};
