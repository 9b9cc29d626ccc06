// The product-analytics SDK's set-up: one dependency check, whose result decides whether the SDK may
// be used for the rest of the run.
//
// NotInit -> Initializing -> Initialized (answer true) or FailInit (answer false, with the error
// "Could not resolve all Firebase dependencies: <status>"). A call while the check runs replaces the
// waiting callback, so only the last caller gets the answer; later calls answer at once. Main thread.
#pragma once

#include <memory>

#include "services/ISetUpSdkService.h"

namespace Orlix {

class SetUpFirebaseModule final : public ISetUpSdkService {
public:
    void Init(std::function<void(bool)> callback) override;
    SdkState GetState() override { return m_State; }
    bool IsReady() override { return m_State == SdkState::Initialized; }

private:
    SdkState m_State = SdkState::NotInit;
    std::function<void(bool)> m_CallBack;
    // Shared with the pending check, which must not touch a module that is gone.
    std::shared_ptr<SetUpFirebaseModule*> m_Alive = std::make_shared<SetUpFirebaseModule*>(this);
};

}  // namespace Orlix
