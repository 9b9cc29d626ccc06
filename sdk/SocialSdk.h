// The social SDK, desktop stand-in: initialisation, app activation, its version and the advertiser
// tracking switches. Initialisation completes on the stand-ins' thread, not on the main thread.
//
// Process-wide state, safe from any thread.
#pragma once

#include <functional>
#include <string>

namespace sdk {

class SocialSdk {
public:
    static bool IsInitialized();
    // Starts the SDK; onInitComplete runs on the stand-ins' thread after the configured latency.
    // Fails as sdk.json says (the SDK then stays uninitialised).
    static void Init(std::function<void()> onInitComplete);
    static void ActivateApp();
    static int ActivationCount();
    static std::string SdkVersion();
    static void SetAdvertiserTrackingEnabled(bool enabled);
    static void SetAdvertiserIDCollectionEnabled(bool enabled);
    static bool IsAdvertiserTrackingEnabled();
    static bool IsAdvertiserIDCollectionEnabled();
    // Back to a never-started SDK (tests).
    static void Reset();
};

}  // namespace sdk
