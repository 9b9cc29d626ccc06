// What the product-analytics SDK stand-in sends: each call written as one JSON line to its file
// (analytics/product.jsonl under the data folder).
//
// The SDK may be used only once its set-up reports ready; the game's back-end asks the set-up
// before each call and keeps the events itself until then, so this log writes whatever reaches it.
// An event line holds the standard value parameter as "value" and every other parameter, typed as
// given, under "params":
//   {"time":…,"kind":"event","name":"game_over","value":12.0,"params":{"currency":"USD","level":12}}
// A user property is {"time":…,"kind":"property","name":"Gold","value":"120"}.
// Main thread; the file is written as JsonLinesLog describes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "sdk/JsonLinesLog.h"

namespace sdk {

// One event parameter of the SDK's three kinds.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

class ProductAnalyticsLog {
public:
    // Names of the standard parameters.
    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterCurrency = "currency";

    explicit ProductAnalyticsLog(std::filesystem::path file);

    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    void SetUserProperty(const std::string& name, const std::string& value);

    void Flush() { m_Log.Flush(); }
    const std::filesystem::path& FilePath() const { return m_Log.Path(); }

private:
    JsonLinesLog m_Log;
};

}  // namespace sdk
