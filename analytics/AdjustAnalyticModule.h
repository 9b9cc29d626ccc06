// The attribution back-end: only events with an attribution token in the table (DictEvent) go to the
// attribution SDK, as that token, with the pushed value attached as revenue in "USD" for the events
// of the revenue list; parameters are never sent.
//
// Creating it starts the SDK at once: the token of the running platform, the sandbox environment when
// the engine settings store holds 1 under "ADJUST_SAND_BOX" (production otherwise), SDK logging
// suppressed, nothing sent in the background, no event buffering, no automatic deferred deep links.
// It never queues. While IsDisable is set nothing is sent. Main thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/IAnalyticEvent.h"

namespace sdk {
class AttributionEventLog;
}

namespace Orlix {

class AdjustAnalyticModule final : public IAnalyticEvent {
public:
    static constexpr const char* ADJUST_SANDBOX = "ADJUST_SAND_BOX";

    // isAndroid picks androidID as the app token, else iosID.
    AdjustAnalyticModule(const std::string& androidID, const std::string& iosID, bool isAndroid);
    // The SDK is borrowed and must outlive the module.
    AdjustAnalyticModule(const std::string& androidID, const std::string& iosID, bool isAndroid,
                         sdk::AttributionEventLog& sdk);

    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& param) override;
    void SetUserProperty(const std::string&, const std::string&) override {}

    // Game event -> attribution token; null drops every event.
    std::shared_ptr<const std::map<std::string, std::string>> DictEvent;
    void SetListEventRev(std::vector<std::string> events) { m_ListEventRev = std::move(events); }

private:
    std::vector<std::string> m_ListEventRev;
    sdk::AttributionEventLog& m_Sdk;
};

}  // namespace Orlix
