// The inert server-time client: never sends a request and answers the device clock; every check
// reports success, as the real client does with the offline check type.
#pragma once

#include "services/ITimeServer.h"

namespace Orlix {

class OfflineTimeServer final : public ITimeServer {
public:
    void SetCheckType(TimeCheckType) override {}
    // One answer at once; the inert client keeps no timer.
    void RequestTimeAuto(float, std::function<void(bool)> callback) override {
        RequestTimeNow(std::move(callback));
    }
    void RequestTimeNow(std::function<void(bool)> callback) override {
        if (callback) {
            callback(true);
        }
    }
    bool IsHaveTimeNow() override { return false; }
    platform::DateTime GetTimeNowToLocal() override { return platform::DateTime::Now(); }
    platform::DateTime GetTimeNow() override { return platform::DateTime::Now(); }
    void SetServerURL(const std::string&) override {}
};

}  // namespace Orlix
