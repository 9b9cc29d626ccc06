/*
 * Starts the attribution SDK from the constructor and forwards chosen game events to it. PushEvent
 * works as a filter: the table turns the event name into a token, the revenue list decides whether
 * the value goes along, and the result is sent and logged. Table and list are filled in after
 * construction, and events pushed before the table is set are dropped, not kept.
 */
#include "analytics/AdjustAnalyticModule.h"

#include <algorithm>

#include "analytics/AnalyticLogText.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "sdk/AnalyticsLogs.h"
#include "sdk/AttributionSdk.h"

namespace Orlix {

AdjustAnalyticModule::AdjustAnalyticModule(const std::string& androidID, const std::string& iosID,
                                           bool isAndroid)
    : AdjustAnalyticModule(androidID, iosID, isAndroid, sdk::AttributionLog()) {}

AdjustAnalyticModule::AdjustAnalyticModule(const std::string& androidID, const std::string& iosID,
                                           bool isAndroid, sdk::AttributionEventLog& sdk)
    : m_Sdk(sdk) {
    sdk::AttributionConfig config;
    config.appToken = isAndroid ? androidID : iosID;
    // Only a stored 1 selects the sandbox; a missing key reads as 0 and gives production.
    config.environment = platform::Settings().GetInt(ADJUST_SANDBOX, 0) == 1
                             ? sdk::AttributionEnvironment::Sandbox
                             : sdk::AttributionEnvironment::Production;
    config.suppressLogging = true;
    config.sendInBackground = false;
    config.eventBuffering = false;
    config.launchDeferredDeeplink = false;
    sdk::AttributionSdk::Start(config.appToken);
    m_Sdk.Start(config);
    platform::LogWarning("Adjust Version:" + m_Sdk.SdkVersion());
}

void AdjustAnalyticModule::PushEvent(const std::string& eventName, float value, const AnalyticParams&) {
    if (IsDisable || DictEvent == nullptr) {
        return;
    }
    const auto entry = DictEvent->find(eventName);
    if (entry == DictEvent->end()) {
        return;
    }
    sdk::AttributionEvent event(entry->second);
    // The list is matched against the game's event name, not the token. A listed event pushed with
    // 0.25 carries 0.25 USD; for an unlisted one the value is left out.
    const bool isRev =
        std::find(m_ListEventRev.begin(), m_ListEventRev.end(), eventName) != m_ListEventRev.end();
    if (isRev) {
        event.SetRevenue(static_cast<double>(value), "USD");
    }
    m_Sdk.TrackEvent(event);
    platform::Log("Push Adjust Event:" + entry->second +
                  (isRev ? "__Rev:" + FormatAnalyticValue(value) : ""));
}

}  // namespace Orlix
