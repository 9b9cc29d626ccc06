// The local stand-in of the social SDK's app-event log: app events and purchases are written as JSON
// lines to one file (analytics/social.jsonl under the data folder).
//
// Like the real SDK it starts asynchronously: Init answers from a worker thread, so its caller posts
// the answer to the main thread itself. Until it reports itself initialised every call is refused
// without a write. Lines:
//   {"time":…,"kind":"event","name":"game_over","value":1.0,"params":{"level":12,"move":40}}
//   {"time":…,"kind":"revenue","name":"fb_mobile_purchase","value":0.12,"amount":0.12,"currency":"USD","params":{}}
// Parameters are written as they are given (AnyToJson). Activating the app writes the event
// "fb_mobile_activate_app", as the real SDK logs it.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "sdk/AnyJson.h"
#include "sdk/JsonLinesLog.h"

namespace sdk {

class SocialSdk {
public:
    static constexpr const char* kActivateAppEvent = "fb_mobile_activate_app";
    static constexpr const char* kPurchaseEvent = "fb_mobile_purchase";

    explicit SocialSdk(std::filesystem::path file);
    SocialSdk(const SocialSdk&) = delete;
    SocialSdk& operator=(const SocialSdk&) = delete;
    // Waits for a start still under way.
    ~SocialSdk();

    // Starts the SDK; onInitComplete runs on a worker thread once the start has succeeded or
    // failed (IsInitialized() tells which). A second call while a start runs does nothing.
    void Init(std::function<void()> onInitComplete);
    bool IsInitialized() const { return m_Initialized.load(); }
    // Whether the next start fails, and how long it takes (tests and settings).
    void SetStartBehaviour(bool fails, std::chrono::milliseconds latency);
    std::string SdkVersion() const { return "orlix-social 1.0.0"; }

    bool ActivateApp();
    // Writes one app event; valueToSum is left out of the line when not given.
    bool LogAppEvent(const std::string& name, std::optional<float> valueToSum, const AnyParams& params);
    bool LogPurchase(float amount, const std::string& currency, const AnyParams& params);

    void Flush() { m_Log.Flush(); }
    const std::filesystem::path& FilePath() const { return m_Log.Path(); }

private:
    JsonLinesLog m_Log;
    std::atomic<bool> m_Initialized{false};
    std::mutex m_StartMutex;
    std::thread m_Start;
    std::atomic<bool> m_Starting{false};
    bool m_StartFails = false;
    std::chrono::milliseconds m_StartLatency{0};
};

}  // namespace sdk
