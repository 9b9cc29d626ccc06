// The inert country lookup: knows nothing and answers every request with false.
#pragma once

#include "services/IUserLocation.h"

namespace Orlix {

class NoUserLocation final : public IUserLocation {
public:
    void RequestInfo(std::function<void(bool)> callback) override {
        if (callback) {
            callback(false);
        }
    }
    std::string GetAddressInfo() override { return {}; }
    std::string GetCountryName() override { return {}; }
    std::string GetCountryCode() override { return {}; }
    std::string GetRegion() override { return {}; }
    bool IsRegionGDPR() override { return false; }
    bool IsHasInfo() override { return false; }
};

}  // namespace Orlix
