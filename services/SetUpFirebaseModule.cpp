/*
 * Runs the product-analytics dependency check once and keeps the verdict in m_State, from which
 * later Init calls are answered directly.
 */
#include "services/SetUpFirebaseModule.h"

#include "platform/Log.h"
#include "sdk/ProductAnalyticsSdk.h"

namespace Orlix {

void SetUpFirebaseModule::Init(std::function<void(bool)> callback) {
    // Stored before the state is looked at, so a call made during Initializing replaces the
    // earlier callback and the running check answers only the latest one.
    m_CallBack = std::move(callback);
    auto answer = [this](bool ok) {
        if (m_CallBack) {
            m_CallBack(ok);
        }
    };
    switch (m_State) {
        case SdkState::FailInit:
            platform::LogError("Call Init Firebase but already fail initialized");
            // Failure is final for this object: the check is not run again.
            answer(false);
            return;
        case SdkState::Initialized:
            platform::LogError("Call Init Firebase but initialized");
            answer(true);
            return;
        case SdkState::Initializing:
            platform::LogError("Call Init Firebase while initializing");
            return;
        case SdkState::NotInit:
            break;
    }
    m_State = SdkState::Initializing;
    sdk::ProductAnalyticsSdk::CheckAndFixDependenciesAsync(
        [alive = std::weak_ptr<SetUpFirebaseModule*>(m_Alive)](sdk::DependencyStatus status) {
            // Once the module has released m_Alive the lock fails, and the completion touches
            // nothing.
            const auto module = alive.lock();
            if (!module) {
                return;
            }
            SetUpFirebaseModule& self = **module;
            const bool ok = status == sdk::DependencyStatus::Available;
            // Settled before the callback runs, so the callback already reads the final state.
            self.m_State = ok ? SdkState::Initialized : SdkState::FailInit;
            if (!ok) {
                platform::LogError("Could not resolve all Firebase dependencies: " +
                                   sdk::DependencyStatusName(status));
            }
            if (self.m_CallBack) {
                self.m_CallBack(ok);
            }
        });
}

}  // namespace Orlix
