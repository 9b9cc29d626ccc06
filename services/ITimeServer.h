// The server-time client: fetches the time of the game API server and answers the current time.
//
// Callbacks run on the main thread. Without a server answer the times are the device's local time.
#pragma once

#include <functional>
#include <string>

#include "platform/DateTime.h"
#include "services/TimeCheckType.h"

namespace Orlix {

class ITimeServer {
public:
    virtual ~ITimeServer() = default;

    virtual void SetCheckType(TimeCheckType type) = 0;
    // Fetches at once, then again whenever delayTime seconds of real time have passed since the last
    // request; callback gets every result.
    virtual void RequestTimeAuto(float delayTime, std::function<void(bool)> callback) = 0;
    virtual void RequestTimeNow(std::function<void(bool)> callback) = 0;
    virtual bool IsHaveTimeNow() = 0;
    virtual platform::DateTime GetTimeNowToLocal() = 0;
    virtual platform::DateTime GetTimeNow() = 0;
    virtual void SetServerURL(const std::string& url) = 0;
};

}  // namespace Orlix
