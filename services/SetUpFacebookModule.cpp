/*
 * Starts the social SDK at most once at a time: Init claims the Initializing state, the SDK's
 * completion settles it, and the answer is queued through SafeInvoke, so the callback does not run
 * inside Init.
 */
#include "services/SetUpFacebookModule.h"

#include "platform/Log.h"
#include "sdk/SocialSdk.h"
#include "services/ServicesController.h"

namespace Orlix {

bool SetUpFacebookModule::IsReady() {
    return sdk::SocialSdk::IsInitialized();
}

void SetUpFacebookModule::Init(std::function<void(bool)> callback) {
    const SdkState state = m_State->load();
    if (state == SdkState::Initialized) {
        platform::LogError("Call Init Facebook but initialized");
        return;
    }
    if (state == SdkState::Initializing) {
        platform::LogError("Call Init Facebook while initializing");
        return;
    }
    // The SDK may already be running while this object still says NotInit; its state is then
    // adopted without a second start.
    if (sdk::SocialSdk::IsInitialized()) {
        m_State->store(SdkState::Initialized);
        sdk::SocialSdk::ActivateApp();
        platform::Log("Facebook init done");
        ServicesController::SafeInvoke([callback = std::move(callback)] {
            if (callback) {
                callback(true);
            }
        });
        return;
    }
    // Set before the SDK call, so a completion that arrives at once is not overwritten.
    m_State->store(SdkState::Initializing);
    // Being mutable lets the completion move the callback into the queued task, so it can deliver
    // it only once.
    sdk::SocialSdk::Init([stateHolder = m_State, callback = std::move(callback)]() mutable {
        const bool ok = sdk::SocialSdk::IsInitialized();
        if (ok) {
            stateHolder->store(SdkState::Initialized);
            sdk::SocialSdk::ActivateApp();
            platform::Log("Facebook init done");
        } else {
            stateHolder->store(SdkState::NotInit);
            platform::LogError("Facebook init fail");
        }
        platform::LogWarning("Facebook SDK Version: " + sdk::SocialSdk::SdkVersion());
        ServicesController::SafeInvoke([callback = std::move(callback), ok] {
            if (callback) {
                callback(ok);
            }
        });
    });
}

}  // namespace Orlix
