// The platform's advertising identifier and tracking authorisation, desktop stand-in: a random
// identifier made once and kept in the data folder (sdk/advertising_id), answered on the main thread
// after the configured latency; "" when tracking is not authorised (sdk.json).
#pragma once

#include <functional>
#include <string>

namespace sdk {

class AdvertisingId {
public:
    // callback(identifier, trackingEnabled, error): error is "" on success.
    static void RequestAdvertisingIdentifierAsync(
        std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)> callback);
    // The identifier kept in the data folder, made and stored when there is none ("" when it can
    // neither be read nor written).
    static std::string StableIdentifier();
};

}  // namespace sdk
