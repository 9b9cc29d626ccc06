// The country lookup: asks the geolocation service's "/json/" endpoint where the device is, and
// sorts the country into a world region by the region table, in its order, so that the countries
// under the European data-protection rules answer "gdpr" rather than "europe".
//
// The request is awaited in a step routine run by the host (the hub); the callback runs on the main
// thread. A failure keeps the previous answer; once an answer was read, IsHasInfo() stays true.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectHandle.h"
#include "engine/routine/Routine.h"
#include "platform/JsonRecord.h"
#include "services/IUserLocation.h"

namespace Orlix {

class IJsonService;

class UserLocationIP final : public IUserLocation {
public:
    struct CountryInfoIP {
        std::string ipAddress;
        std::string countryCode;
        std::string countryName;
        std::string region;
    };

    // Reads the region table with `json` (a failure leaves it empty, with an error logged).
    UserLocationIP(engine::Behaviour& host, IJsonService& json);
    ~UserLocationIP() override;
    UserLocationIP(const UserLocationIP&) = delete;
    UserLocationIP& operator=(const UserLocationIP&) = delete;

    void RequestInfo(std::function<void(bool)> callback) override;
    std::string GetAddressInfo() override { return m_Info.ipAddress; }
    std::string GetCountryName() override { return m_Info.countryName; }
    std::string GetCountryCode() override { return m_Info.countryCode; }
    std::string GetRegion() override;
    bool IsRegionGDPR() override { return GetRegion() == "gdpr"; }
    bool IsHasInfo() override { return m_IsHasInfo; }

    // The region names of the table, in table order (tools and tests).
    std::vector<std::string> RegionNames() const;

private:
    engine::Routine Lookup(std::function<void(bool)> callback);

    engine::ObjectHandle<engine::Behaviour> m_Coroutiner;
    IJsonService& m_Jsoner;
    CountryInfoIP m_Info;
    bool m_IsHasInfo = false;
    // Region name -> (country code -> country name), in table order.
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> m_RegionDB;
    // The lookups started, stopped with the client; lookups are rare, so the list stays short.
    std::vector<engine::RoutineHandle> m_Lookups;
};

}  // namespace Orlix

template <>
struct platform::JsonRecord<Orlix::UserLocationIP::CountryInfoIP> {
    using T = Orlix::UserLocationIP::CountryInfoIP;
    static constexpr auto fields =
        std::tuple{JsonField{"ipAddress", &T::ipAddress}, JsonField{"countryCode", &T::countryCode},
                   JsonField{"countryName", &T::countryName}, JsonField{"region", &T::region}};
};
