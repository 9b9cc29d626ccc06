// The social SDK's set-up: starts the SDK, reports the app's activation, and answers through the
// main-thread queue (the SDK completes on its own thread).
//
// A call while initialised or initialising only logs an error and gets no answer; after a failure the
// state goes back to NotInit, so a later call tries again. The state is read from the main thread and
// written from the SDK's thread, hence atomic.
#pragma once

#include <atomic>
#include <memory>

#include "services/ISetUpSdkService.h"

namespace Orlix {

class SetUpFacebookModule final : public ISetUpSdkService {
public:
    void Init(std::function<void(bool)> callback) override;
    SdkState GetState() override { return m_State->load(); }
    // Asks the SDK itself.
    bool IsReady() override;

private:
    // Shared with a completion still running on the SDK's thread.
    std::shared_ptr<std::atomic<SdkState>> m_State =
        std::make_shared<std::atomic<SdkState>>(SdkState::NotInit);
};

}  // namespace Orlix
