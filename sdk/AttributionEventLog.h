// What the attribution SDK stand-in tracks: each event written as one JSON line to its file
// (analytics/attribution.jsonl under the data folder), with the environment and options of its start.
//
// The SDK knows events only by their token. Nothing is written before Start; after it, events are
// kept even while the SDK's own start is still completing, as the real SDK holds them. Lines:
//   {"time":…,"kind":"event","name":"abc123","token":"abc123","environment":"production"}
//   {"time":…,"kind":"revenue","name":"abc123","token":"abc123","environment":"sandbox",
//    "value":0.02,"amount":0.02,"currency":"USD"}
// Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "sdk/JsonLinesLog.h"

namespace sdk {

enum class AttributionEnvironment { Sandbox, Production };

const char* ToString(AttributionEnvironment environment);

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    bool suppressLogging = false;
    bool sendInBackground = true;
    bool eventBuffering = false;
    bool launchDeferredDeeplink = true;
};

// One event to track: the token, with revenue when it carries some.
class AttributionEvent {
public:
    explicit AttributionEvent(std::string token) : m_Token(std::move(token)) {}

    void SetRevenue(double amount, std::string currency) {
        m_Revenue = amount;
        m_Currency = std::move(currency);
    }
    const std::string& Token() const { return m_Token; }
    const std::optional<double>& Revenue() const { return m_Revenue; }
    const std::string& Currency() const { return m_Currency; }

private:
    std::string m_Token;
    std::optional<double> m_Revenue;
    std::string m_Currency;
};

class AttributionEventLog {
public:
    explicit AttributionEventLog(std::filesystem::path file);

    // Starts (or restarts) the SDK with its app token, environment and options.
    void Start(const AttributionConfig& config);
    bool IsStarted() const { return m_Config.has_value(); }
    // The configuration of the last Start.
    const std::optional<AttributionConfig>& Config() const { return m_Config; }
    std::string SdkVersion() const { return "orlix-attribution 1.0.0"; }

    // Writes the event; false (nothing written) before Start or for an empty token.
    bool TrackEvent(const AttributionEvent& event);

    void Flush() { m_Log.Flush(); }
    const std::filesystem::path& FilePath() const { return m_Log.Path(); }

private:
    JsonLinesLog m_Log;
    std::optional<AttributionConfig> m_Config;
};

}  // namespace sdk
