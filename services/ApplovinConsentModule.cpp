/*
 * Consent is answered from the stored choice if there is one, otherwise from the dialog state the
 * ad network reports after its start. In between, the caller's callback waits in m_OnConsentState.
 */
#include "services/ApplovinConsentModule.h"

#include "platform/Log.h"
#include "sdk/AdNetworkConsent.h"

namespace Orlix {

namespace {

// Text of blanks only becomes empty, which CheckConsent treats as a missing key. For "  ab " the
// first kept index is 2 and the last 3, so two characters remain.
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

ApplovinConsentModule::~ApplovinConsentModule() {
    // A callback still held means the SDK has not reported yet; once it has, the handler slot is
    // left alone.
    if (m_OnConsentState) {
        sdk::AdNetworkConsent::SetOnSdkInitialized(nullptr);
    }
}

void ApplovinConsentModule::CheckConsent(std::function<void(bool)> callback) {
    if (IsHaveConsent()) {
        if (callback) {
            callback(true);
        }
        return;
    }
    m_ApplovinConfig.appID = Trim(m_ApplovinConfig.appID);
    if (m_ApplovinConfig.appID.empty()) {
        platform::LogError("Applovin ID null, cannot init SDK for Consent");
        if (callback) {
            callback(false);
        }
        return;
    }
    m_OnConsentState = std::move(callback);
    sdk::AdNetworkConsent::SetSdkKey(m_ApplovinConfig.appID);
    // Registered before InitializeSdk so the report cannot be missed. The weak pointer expires
    // with the module, and a later report then ends without touching it.
    sdk::AdNetworkConsent::SetOnSdkInitialized([alive = std::weak_ptr<ApplovinConsentModule*>(m_Alive)](
                                                   const sdk::AdNetworkConsent::SdkConfiguration& config) {
        sdk::AdNetworkConsent::SetOnSdkInitialized(nullptr);
        const auto module = alive.lock();
        if (!module) {
            return;
        }
        ApplovinConsentModule& self = **module;
        // A state of 2 stores the acceptance and answers true; 0 or 1 stores nothing and answers
        // false.
        const bool isNotApplying = config.consentDialogState > 1;
        if (isNotApplying) {
            self.SetAcceptConsent();
        }
        // Taken out before the call, so a callback that starts another check does not have its new
        // callback wiped afterwards.
        auto answer = std::move(self.m_OnConsentState);
        self.m_OnConsentState = nullptr;
        if (answer) {
            answer(isNotApplying);
        }
    });
    sdk::AdNetworkConsent::InitializeSdk();
}

bool ApplovinConsentModule::IsHaveConsent() {
    return m_Stored.IsHaveConsent();
}

void ApplovinConsentModule::SetAcceptConsent() {
    m_Stored.SetAcceptConsent();
}

void ApplovinConsentModule::SetDeclineConsent() {
    m_Stored.SetDeclineConsent();
}

}  // namespace Orlix
