// What the social SDK stand-in's app-event log sends: app events and purchases, each written as
// one JSON line to its file (analytics/social.jsonl under the data folder).
//
// Like the real SDK it takes calls only while the SDK reports itself initialised (the predicate it
// is made with); other calls are refused without a write. Lines:
//   {"time":…,"kind":"event","name":"game_over","value":1.0,"params":{"level":12,"move":40}}
//   {"time":…,"kind":"revenue","name":"fb_mobile_purchase","value":0.12,"amount":0.12,"currency":"USD","params":{}}
// Parameters are written as they are given (AnyToJson). Main thread.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "sdk/AnyJson.h"
#include "sdk/JsonLinesLog.h"

namespace sdk {

class SocialEventLog {
public:
    static constexpr const char* kPurchaseEvent = "fb_mobile_purchase";

    // isInitialized: whether the social SDK has started; empty means always.
    SocialEventLog(std::filesystem::path file, std::function<bool()> isInitialized);

    bool IsInitialized() const { return !m_IsInitialized || m_IsInitialized(); }
    // Writes one app event (valueToSum null when not given); false, nothing written, before the
    // SDK is initialised.
    bool LogAppEvent(const std::string& name, std::optional<float> valueToSum, const AnyParams& params);
    bool LogPurchase(float amount, const std::string& currency, const AnyParams& params);

    void Flush() { m_Log.Flush(); }
    const std::filesystem::path& FilePath() const { return m_Log.Path(); }

private:
    JsonLinesLog m_Log;
    std::function<bool()> m_IsInitialized;
};

}  // namespace sdk
