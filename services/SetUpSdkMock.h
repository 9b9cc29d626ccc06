// The set-up of an SDK that is not there: answers false at once, reports FailInit, never ready.
#pragma once

#include "services/ISetUpSdkService.h"

namespace Orlix {

class SetUpSdkMock final : public ISetUpSdkService {
public:
    void Init(std::function<void(bool)> callback) override {
        if (callback) {
            callback(false);
        }
    }
    SdkState GetState() override { return SdkState::FailInit; }
    bool IsReady() override { return false; }
};

}  // namespace Orlix
