/*
 * One stored integer carries two facts: the key's presence means the question is settled, and the
 * value 1 means accepted.
 */
#include "services/ConsentMock.h"

#include "platform/SettingsStore.h"

namespace Orlix {

void ConsentMock::CheckConsent(std::function<void(bool)> callback) {
    if (callback) {
        callback(IsHaveConsent());
    }
}

bool ConsentMock::IsHaveConsent() {
    return platform::Settings().HasKey(IS_ACCEPT_CONSENT);
}

void ConsentMock::SetAcceptConsent() {
    platform::Settings().SetInt(IS_ACCEPT_CONSENT, 1);
    platform::Settings().Save();
}

// Writes 0 instead of removing the key, so IsHaveConsent is true while IsAcceptConsent is false.
void ConsentMock::SetDeclineConsent() {
    platform::Settings().SetInt(IS_ACCEPT_CONSENT, 0);
    platform::Settings().Save();
}

bool IConsentService::IsAcceptConsent() {
    return platform::Settings().GetInt(IS_ACCEPT_CONSENT, 0) == 1;
}

}  // namespace Orlix
