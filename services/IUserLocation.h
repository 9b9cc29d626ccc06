// The country lookup: asks a geolocation service where the device is and answers its region.
//
// The callback runs on the main thread; a failure keeps the previous answer.
#pragma once

#include <functional>
#include <string>

namespace Orlix {

class IUserLocation {
public:
    virtual ~IUserLocation() = default;

    virtual void RequestInfo(std::function<void(bool)> callback) = 0;
    virtual std::string GetAddressInfo() = 0;
    virtual std::string GetCountryName() = 0;
    virtual std::string GetCountryCode() = 0;
    // "gdpr" for countries in the data-protection list, another region name, or "".
    virtual std::string GetRegion() = 0;
    virtual bool IsRegionGDPR() = 0;
    virtual bool IsHasInfo() = 0;
};

}  // namespace Orlix
