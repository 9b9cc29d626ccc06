/*
 * Writes tracked events as JSON lines. Start stores the configuration, whose presence lets
 * TrackEvent write and whose environment goes on each line; a later Start changes only the lines
 * that follow it.
 */
#include "sdk/AttributionEventLog.h"

#include <utility>

namespace sdk {

const char* ToString(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Sandbox ? "sandbox" : "production";
}

AttributionEventLog::AttributionEventLog(std::filesystem::path file) : m_Log(std::move(file)) {}

void AttributionEventLog::Start(const AttributionConfig& config) {
    m_Config = config;
}

bool AttributionEventLog::TrackEvent(const AttributionEvent& event) {
    if (!m_Config || event.Token().empty()) {
        return false;
    }
    // The presence of revenue decides, not its amount: an event with revenue 0 is still a
    // "revenue" line.
    const bool isRevenue = event.Revenue().has_value();
    nlohmann::ordered_json line = MakeSdkLine(isRevenue ? "revenue" : "event", event.Token());
    line["token"] = event.Token();
    line["environment"] = ToString(m_Config->environment);
    if (isRevenue) {
        line["value"] = *event.Revenue();
        line["amount"] = *event.Revenue();
        line["currency"] = event.Currency();
    }
    m_Log.Append(line);
    return true;
}

}  // namespace sdk
