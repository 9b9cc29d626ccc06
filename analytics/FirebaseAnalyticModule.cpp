/*
 * Sends events and user properties to the product analytics log once the SDK service is ready, and
 * holds both in memory until then. PushEvent converts an event to the SDK's typed parameters;
 * PushCachedEvents replays what was held through PushEvent and SetUserProperty, so held and direct
 * calls follow the same rules. While the module is disabled new calls are dropped, but what is
 * already held stays.
 */
#include "analytics/FirebaseAnalyticModule.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "analytics/AnalyticLogText.h"
#include "platform/Log.h"
#include "sdk/AnalyticsLogs.h"
#include "sdk/AnyJson.h"
#include "services/ISetUpSdkService.h"

namespace Orlix {

namespace {

// The SDK parameter of one value, or nothing for a type the SDK does not take.
std::optional<sdk::AnalyticsParameter> Typed(const std::string& name, const std::any& value) {
    // The pointer form of any_cast returns null on a mismatch instead of throwing. It matches only
    // the exact stored type, which is why int, long and long long are tried separately and a const
    // char* gives nothing.
    if (const int* v = std::any_cast<int>(&value)) {
        return sdk::AnalyticsParameter{name, std::int64_t{*v}};
    }
    if (const long* v = std::any_cast<long>(&value)) {
        return sdk::AnalyticsParameter{name, std::int64_t{*v}};
    }
    if (const long long* v = std::any_cast<long long>(&value)) {
        return sdk::AnalyticsParameter{name, static_cast<std::int64_t>(*v)};
    }
    if (const float* v = std::any_cast<float>(&value)) {
        return sdk::AnalyticsParameter{name, sdk::FloatForJson(*v)};
    }
    if (const double* v = std::any_cast<double>(&value)) {
        return sdk::AnalyticsParameter{name, *v};
    }
    if (const std::string* v = std::any_cast<std::string>(&value)) {
        return sdk::AnalyticsParameter{name, *v};
    }
    return std::nullopt;
}

}  // namespace

FirebaseAnalyticModule::FirebaseAnalyticModule(ISetUpSdkService& firebaseSDK,
                                               std::vector<std::string> listIgnore)
    : FirebaseAnalyticModule(firebaseSDK, std::move(listIgnore), sdk::ProductLog()) {}

FirebaseAnalyticModule::FirebaseAnalyticModule(ISetUpSdkService& firebaseSDK,
                                               std::vector<std::string> listIgnore,
                                               sdk::ProductAnalyticsLog& sdk)
    : m_FirebaseSDK(firebaseSDK), m_ListIgnoredEvent(std::move(listIgnore)), m_Sdk(sdk) {}

// For example, "level-up now" becomes "level_up_now". Other characters are left alone.
std::string FirebaseAnalyticModule::NormaliseName(const std::string& eventName) {
    std::string name = eventName;
    std::replace(name.begin(), name.end(), ' ', '_');
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

void FirebaseAnalyticModule::PushEvent(const std::string& eventName, float value,
                                       const AnalyticParams& param) {
    if (IsDisable) {
        return;
    }
    // Readiness is checked before the ignore list, so an ignored event may be held too; it is
    // dropped when it is replayed.
    if (!m_FirebaseSDK.IsReady()) {
        platform::Log("Push Firebase Event Failed: " + eventName);
        m_ListCachedEvents.push_back(AnalyticEventData{eventName, value, param});
        return;
    }
    // The list is compared with the name as the caller gave it, before spaces and hyphens are
    // replaced.
    if (std::find(m_ListIgnoredEvent.begin(), m_ListIgnoredEvent.end(), eventName) !=
        m_ListIgnoredEvent.end()) {
        return;
    }

    // A level stored as an int replaces the caller's value: value 1 with level 7 is sent as 7. A
    // level of another type leaves the value alone.
    const auto level = param.find("level");
    if (level != param.end()) {
        if (const int* levelValue = std::any_cast<int>(&level->second)) {
            value = static_cast<float>(*levelValue);
        }
    }
    std::vector<sdk::AnalyticsParameter> parameters;
    // Two extra places for the value and currency, which go ahead of the event's own parameters.
    parameters.reserve(param.size() + 2);
    parameters.push_back({sdk::ProductAnalyticsLog::kParameterValue, static_cast<double>(value)});
    parameters.push_back({sdk::ProductAnalyticsLog::kParameterCurrency, std::string("USD")});
    for (const auto& [name, entry] : param) {
        // A parameter of an unsupported type is left out, and the rest of the event is still sent.
        if (auto typed = Typed(name, entry)) {
            parameters.push_back(std::move(*typed));
        }
    }
    platform::Log("Push Firebase Event: " + eventName + ", " + FormatAnalyticValue(value));
    m_Sdk.LogEvent(NormaliseName(eventName), parameters);
}

void FirebaseAnalyticModule::PushCachedEvents() {
    if (IsDisable) {
        return;
    }
    if (!m_ListCachedEvents.empty()) {
        platform::Log("Push Firebase Cached Events: " + std::to_string(m_ListCachedEvents.size()));
        // Pushing may queue an event again (the SDK still not ready); the copy keeps those.
        std::vector<AnalyticEventData> events;
        events.swap(m_ListCachedEvents);
        for (const AnalyticEventData& event : events) {
            PushEvent(event.eventName, event.value, event.param);
        }
    }
    if (!m_CacheSetProperty.empty()) {
        platform::Log("Set Firebase Cached Property: " + std::to_string(m_CacheSetProperty.size()));
        std::map<std::string, std::string> properties;
        // Swapped out for the same reason as the events: SetUserProperty may store a property
        // again during the loop.
        properties.swap(m_CacheSetProperty);
        for (const auto& [name, property] : properties) {
            SetUserProperty(name, property);
        }
    }
}

void FirebaseAnalyticModule::SetUserProperty(const std::string& name, const std::string& property) {
    if (IsDisable) {
        return;
    }
    if (m_FirebaseSDK.IsReady()) {
        m_Sdk.SetUserProperty(name, property);
    } else {
        // Only the latest value per name is held, so earlier ones set before the SDK was ready are
        // never sent.
        m_CacheSetProperty[name] = property;
    }
}

}  // namespace Orlix
