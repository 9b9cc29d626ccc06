/*
 * Writes app events and purchases as JSON lines through a JsonLinesLog. Each call asks the
 * initialised predicate first and returns false, with nothing written, when it says no.
 */
#include "sdk/SocialEventLog.h"

#include <utility>

namespace sdk {

SocialEventLog::SocialEventLog(std::filesystem::path file, std::function<bool()> isInitialized)
    : m_Log(std::move(file)), m_IsInitialized(std::move(isInitialized)) {}

bool SocialEventLog::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                 const AnyParams& params) {
    if (!IsInitialized()) {
        return false;
    }
    nlohmann::ordered_json line = MakeSdkLine("event", name);
    // A missing value is written as null, so the key is present in every event line; 0 stays
    // distinct from "not given".
    line["value"] = valueToSum ? nlohmann::ordered_json(FloatForJson(*valueToSum)) : nlohmann::ordered_json();
    line["params"] = AnyToJson(params);
    m_Log.Append(line);
    return true;
}

bool SocialEventLog::LogPurchase(float amount, const std::string& currency, const AnyParams& params) {
    if (!IsInitialized()) {
        return false;
    }
    const double value = FloatForJson(amount);
    // Purchases carry the kind "revenue" and one fixed name, with the same number under both
    // "value" and "amount".
    nlohmann::ordered_json line = MakeSdkLine("revenue", kPurchaseEvent);
    line["value"] = value;
    line["amount"] = value;
    line["currency"] = currency;
    line["params"] = AnyToJson(params);
    m_Log.Append(line);
    return true;
}

}  // namespace sdk
