// The ad network's consent state, desktop stand-in: given the app's SDK key and started, it tells
// (through its initialised notification, on the main thread after the configured latency) whether
// the consent dialog applies to this user: 0 unknown, 1 applies, 2 does not apply.
//
// A failed start (sdk.json) never notifies. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace sdk {

class AdNetworkConsent {
public:
    struct SdkConfiguration {
        int consentDialogState = 0;
    };
    using InitializedHandler = std::function<void(const SdkConfiguration&)>;

    static void SetSdkKey(const std::string& key);
    static std::string SdkKey();
    // Subscribes to the initialised notification (one subscriber; an empty handler unsubscribes).
    static void SetOnSdkInitialized(InitializedHandler handler);
    static void InitializeSdk();
    static bool IsInitialized();
    static void Reset();
};

}  // namespace sdk
