/*
 * Start stores the token at once under the mutex, while the atomic enabled flag follows after the
 * configured latency through RunLater.
 */
#include "sdk/AttributionSdk.h"

#include <atomic>
#include <mutex>

#include "sdk/SdkSettings.h"
#include "sdk/SdkWorker.h"

namespace sdk {

namespace {

std::atomic<bool> g_enabled{false};
std::mutex g_mutex;
std::string g_token;

}  // namespace

bool AttributionSdk::Start(const std::string& appToken) {
    // A token of nothing but whitespace is refused before any state changes.
    if (appToken.find_first_not_of(" \t\r\n") == std::string::npos) {
        return false;
    }
    {
        std::lock_guard lock(g_mutex);
        g_token = appToken;
    }
    const SdkSettings::Attribution settings = Settings().attribution;
    // A configured failure stores false here, so Start's true means the token was accepted, not
    // that the SDK is enabled.
    RunLater(settings.latencySeconds, [fail = settings.fail] { g_enabled.store(!fail); });
    return true;
}

bool AttributionSdk::IsEnabled() {
    return g_enabled.load();
}

std::string AttributionSdk::AppToken() {
    std::lock_guard lock(g_mutex);
    return g_token;
}

void AttributionSdk::Reset() {
    g_enabled.store(false);
    std::lock_guard lock(g_mutex);
    g_token.clear();
}

}  // namespace sdk
