// One analytics back-end the hub fans every event and user property out to.
//
// A back-end whose SDK is not ready queues what it gets and sends it on PushCachedEvents. IsDisable
// stops a back-end from sending (the remote switch of the product-analytics back-end). Main thread.
#pragma once

#include <string>

#include "services/AnalyticParams.h"

namespace Orlix {

class IAnalyticEvent {
public:
    virtual ~IAnalyticEvent() = default;

    virtual void Init() = 0;
    virtual void PushCachedEvents() = 0;
    // `param` is the hub's map, shared by every back-end of one push: read it, never keep a pointer.
    virtual void PushEvent(const std::string& eventName, float value, const AnalyticParams& param) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& property) = 0;

    bool IsDisable = false;
};

}  // namespace Orlix
