// The local stand-in of the product-analytics SDK: what a real one would send to its service is
// written as JSON lines to one file (analytics/product.jsonl under the data folder).
//
// Like the real SDK it is usable only after its dependency check has answered "available"; until
// then every call is refused without a write, and the game's back-end keeps the events itself. An
// event line holds the standard value parameter as "value" and every other parameter, typed as
// given, under "params":
//   {"time":…,"kind":"event","name":"game_over","value":12.0,"params":{"currency":"USD","level":12}}
// A user property is {"time":…,"kind":"property","name":"Gold","value":"120"}.
// Calls come from the main thread; the file is written as JsonLinesLog describes.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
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

// Answer of the dependency check.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* ToString(DependencyStatus status);

class ProductAnalyticsSdk {
public:
    // Names of the standard parameters.
    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterCurrency = "currency";

    explicit ProductAnalyticsSdk(std::filesystem::path file);

    // Checks (and on a device would repair) what the SDK needs. The answer comes on the
    // main-thread queue, at its next drain; "available" makes the SDK ready.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // What the next dependency check answers (available unless a test or a setting says otherwise).
    void SetDependencyAnswer(DependencyStatus status) { m_Answer = status; }
    bool IsReady() const { return m_Ready.load(); }

    // Writes one event; false (nothing written) while the SDK is not ready.
    bool LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    bool SetUserProperty(const std::string& name, const std::string& value);

    void Flush() { m_Log.Flush(); }
    const std::filesystem::path& FilePath() const { return m_Log.Path(); }

private:
    JsonLinesLog m_Log;
    std::atomic<bool> m_Ready{false};
    std::atomic<DependencyStatus> m_Answer{DependencyStatus::Available};
};

}  // namespace sdk
