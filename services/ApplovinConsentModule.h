// The consent service over the ad network's consent state.
//
// Consent is settled at once when the settings store holds IS_ACCEPT_CONSENT. Otherwise the ad
// network is started with the app's SDK key of the platform in use: when it reports that the consent
// dialog does not apply to this user, the acceptance is stored and the answer is true; otherwise (and
// without a key: "Applovin ID null, cannot init SDK for Consent") the answer is false and the player
// decides on the consent screen. Main thread only.
#pragma once

#include <memory>

#include "services/AdsConfig.h"
#include "services/ConsentMock.h"
#include "services/IConsentService.h"

namespace Orlix {

class ApplovinConsentModule final : public IConsentService {
public:
    // `platformEntry` is the ad configuration's entry of the platform in use; it is trimmed in place.
    explicit ApplovinConsentModule(AdsPlatformConfig& platformEntry) : m_ApplovinConfig(platformEntry) {}
    ~ApplovinConsentModule() override;

    void CheckConsent(std::function<void(bool)> callback) override;
    bool IsHaveConsent() override;
    void SetAcceptConsent() override;
    void SetDeclineConsent() override;

private:
    AdsPlatformConfig& m_ApplovinConfig;
    // The stored acceptance, kept the same way as without an SDK.
    ConsentMock m_Stored;
    std::function<void(bool)> m_OnConsentState;
    std::shared_ptr<ApplovinConsentModule*> m_Alive = std::make_shared<ApplovinConsentModule*>(this);
};

}  // namespace Orlix
