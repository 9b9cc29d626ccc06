// The set-up state machine of one SDK: starts it once and tells whether it may be used.
#pragma once

#include <functional>

#include "services/SdkState.h"

namespace Orlix {

class ISetUpSdkService {
public:
    virtual ~ISetUpSdkService() = default;

    // Starts the SDK; the callback answers success. Which calls get no answer depends on the state
    // (see each module).
    virtual void Init(std::function<void(bool)> callback) = 0;
    virtual SdkState GetState() = 0;
    virtual bool IsReady() = 0;
};

}  // namespace Orlix
