// The attribution SDK's set-up, desktop stand-in: started once with the app token; it reports itself
// enabled once its start has completed on the stand-ins' thread (after the configured latency), and
// never when sdk.json makes it fail.
//
// Process-wide state, safe from any thread.
#pragma once

#include <string>

namespace sdk {

class AttributionSdk {
public:
    // An empty token is refused (false) and nothing starts.
    static bool Start(const std::string& appToken);
    static bool IsEnabled();
    static std::string AppToken();
    static void Reset();
};

}  // namespace sdk
