// Whether the player has consented to data processing, and the way to record the acceptance.
#pragma once

#include <functional>

namespace Orlix {

class IConsentService {
public:
    // Key of the engine settings store holding 1 once the player has accepted, 0 once declined.
    static constexpr const char* IS_ACCEPT_CONSENT = "IS_ACCEPT_CONSENT";

    virtual ~IConsentService() = default;

    // Answers whether consent is settled; the answer may come later, on the main thread.
    virtual void CheckConsent(std::function<void(bool)> callback) = 0;
    // Whether the choice is settled: the player (or the ad network) accepted, or the player declined.
    virtual bool IsHaveConsent() = 0;
    // Stores IS_ACCEPT_CONSENT = 1 and saves the settings store at once.
    virtual void SetAcceptConsent() = 0;
    // Stores IS_ACCEPT_CONSENT = 0 and saves the settings store at once: the game plays on in full,
    // with non-personalised adverts only.
    virtual void SetDeclineConsent() = 0;

    // Whether the stored choice allows personalised adverts (only a stored acceptance does).
    static bool IsAcceptConsent();
};

}  // namespace Orlix
