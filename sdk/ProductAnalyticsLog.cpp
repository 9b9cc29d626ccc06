/*
 * Turns analytics calls into JSON lines and appends them to a JsonLinesLog, which does the
 * buffering and file work. Both kinds of call start from MakeSdkLine and add their own fields.
 */
#include "sdk/ProductAnalyticsLog.h"

#include <utility>

namespace sdk {

ProductAnalyticsLog::ProductAnalyticsLog(std::filesystem::path file) : m_Log(std::move(file)) {}

void ProductAnalyticsLog::LogEvent(const std::string& name,
                                   const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json line = MakeSdkLine("event", name);
    // Set first so that the key is present, as null, even when no value parameter is given.
    line["value"] = nullptr;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        nlohmann::ordered_json value;
        // Assigning the held alternative keeps its JSON type: an integer stays an integer, a
        // string a string.
        std::visit([&value](const auto& v) { value = v; }, parameter.value);
        if (parameter.name == kParameterValue) {
            line["value"] = std::move(value);
        } else {
            params[parameter.name] = std::move(value);
        }
    }
    line["params"] = std::move(params);
    m_Log.Append(line);
}

void ProductAnalyticsLog::SetUserProperty(const std::string& name, const std::string& value) {
    nlohmann::ordered_json line = MakeSdkLine("property", name);
    line["value"] = value;
    m_Log.Append(line);
}

}  // namespace sdk
