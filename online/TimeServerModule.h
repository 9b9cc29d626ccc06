// The server-time client: asks the game API server for the time so that day counting does not hang
// on the device clock, and answers the last server time (or the device's while it has none).
//
// Requests go through the HTTP client and are awaited in step routines run by the host (the hub).
// The check type decides what a callback hears: AllOffline sends nothing and reports success, Mix
// sends and always reports success, AllOnline reports the fetch's own result. A request made while
// another is in flight is dropped without a callback. The stored server time does not advance
// between fetches. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectHandle.h"
#include "engine/routine/Routine.h"
#include "platform/DateTime.h"
#include "services/ITimeServer.h"

namespace Orlix {

class IJsonService;

}  // namespace Orlix

namespace platform {
struct HttpResponse;
}

namespace Orlix {

class TimeServerModule final : public ITimeServer {
public:
    // The record the time endpoint once answered; kept beside the client, the fetch does not use it.
    struct TimeData {
        std::string unixtime;
    };

    // The default address: the game API server's "/helper/get_time_utc" endpoint.
    static std::string REQUEST_URL();

    TimeServerModule(engine::Behaviour& host, IJsonService& json);
    // Stops the routines it started on the host.
    ~TimeServerModule() override;
    TimeServerModule(const TimeServerModule&) = delete;
    TimeServerModule& operator=(const TimeServerModule&) = delete;

    void SetServerURL(const std::string& url) override;
    void SetCheckType(TimeCheckType type) override { m_TimeCheckType = type; }
    void RequestTimeAuto(float delayTime, std::function<void(bool)> callback) override;
    void RequestTimeNow(std::function<void(bool)> callback) override;
    bool IsHaveTimeNow() override { return m_IsHaveServerResult; }
    platform::DateTime GetTimeNow() override;
    platform::DateTime GetTimeNowToLocal() override;

    // Reads a body as a signed 64-bit count of seconds: an optional sign and decimal digits, nothing
    // else, within the dates a DateTime holds (years 1 to 9999). False otherwise.
    static bool ParseUnixSeconds(const std::string& body, std::int64_t& seconds);

    std::string serverURL;

private:
    engine::Routine Fetch(std::function<void(bool)> callback);
    engine::Routine AutoLoop(std::function<void(bool)> callback);
    // Applies an answer; the fetch's result.
    bool Apply(const platform::HttpResponse& response);
    void Report(const std::function<void(bool)>& callback, bool result) const;

    engine::ObjectHandle<engine::Behaviour> m_Coroutiner;
    IJsonService& m_Json;
    bool m_IsHaveServerResult = false;
    platform::DateTime m_NowToLocal;
    platform::DateTime m_Now;
    engine::RoutineHandle m_RequestCorou;
    engine::RoutineHandle m_AutoCorou;
    float m_LastRequestTime = 0.0f;
    float m_TimeDelayRequest = 0.0f;
    TimeCheckType m_TimeCheckType = TimeCheckType::AllOffline;
};

}  // namespace Orlix
