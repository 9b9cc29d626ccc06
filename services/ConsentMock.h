// The consent service without an SDK: consent is settled exactly when the settings store holds
// IS_ACCEPT_CONSENT (accepted or declined).
#pragma once

#include "services/IConsentService.h"

namespace Orlix {

class ConsentMock final : public IConsentService {
public:
    void CheckConsent(std::function<void(bool)> callback) override;
    bool IsHaveConsent() override;
    void SetAcceptConsent() override;
    void SetDeclineConsent() override;
};

}  // namespace Orlix
