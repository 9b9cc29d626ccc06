/*
 * Fetches the current time from a server and falls back to the device clock while there is no
 * valid answer. RequestTimeNow starts the Fetch routine on the host behaviour, Fetch waits for the
 * HTTP answer, Apply parses and stores it, and Report tells the caller. AutoLoop repeats this at
 * an interval. The getters depend on m_IsHaveServerResult, which each new request clears and only
 * a valid answer sets.
 */
#include "online/TimeServerModule.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/core/Time.h"
#include "online/OnlineConfig.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

namespace Orlix {
namespace {

// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59Z in seconds since 1970.
constexpr std::int64_t kMinUnixSeconds = -62'135'596'800;
constexpr std::int64_t kMaxUnixSeconds = 253'402'300'799;

std::string FormatDateTime(const platform::DateTime& time) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

}  // namespace

// Reads the configuration, so constructing the module can trigger its first load, which ends the
// run if the file is bad.
std::string TimeServerModule::REQUEST_URL() {
    return OnlineConfig::Get().ApiUrl("/helper/get_time_utc");
}

TimeServerModule::TimeServerModule(engine::Behaviour& host, IJsonService& json)
    : serverURL(REQUEST_URL()), m_Coroutiner(&host), m_Json(json) {}

TimeServerModule::~TimeServerModule() {
    // Both routines work on this object's members, so they must stop before it goes. A request
    // still under way is harmless, as its callback touches only the shared answer.
    if (engine::Behaviour* host = m_Coroutiner.Get()) {
        host->StopRoutine(m_RequestCorou);
        host->StopRoutine(m_AutoCorou);
    }
}

void TimeServerModule::SetServerURL(const std::string& url) {
    // Fetch reads the address when it starts its request, so a request already sent keeps the old
    // one.
    serverURL = url;
    platform::Log("Set server url: " + url);
}

// Accepts a whole decimal number and nothing else: empty text, "12abc", a trailing line break and
// a number too big for 64 bits all fail. `seconds` is written only on success.
bool TimeServerModule::ParseUnixSeconds(const std::string& body, std::int64_t& seconds) {
    const char* begin = body.data();
    const char* end = body.data() + body.size();
    // from_chars takes a minus sign but not a plus sign.
    if (begin != end && *begin == '+') {
        ++begin;
        // With the plus skipped, from_chars would take "+-5" as -5.
        if (begin != end && *begin == '-') {
            return false;
        }
    }
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (begin == end || error != std::errc() || stop != end) {
        return false;
    }
    if (value < kMinUnixSeconds || value > kMaxUnixSeconds) {
        return false;
    }
    seconds = value;
    return true;
}

void TimeServerModule::RequestTimeNow(std::function<void(bool)> callback) {
    // A set handle means a request is under way. The new call is dropped and its callback is never
    // called.
    if (m_RequestCorou) {
        return;
    }
    // Stamped before the outcome is known, so failed and offline requests also restart the
    // interval that AutoLoop measures.
    m_LastRequestTime = engine::Time::realtimeSinceStartup();
    m_IsHaveServerResult = false;
    // Offline mode succeeds without a request; the flag cleared above makes the getters use the
    // device clock.
    if (m_TimeCheckType == TimeCheckType::AllOffline) {
        Report(callback, true);
        return;
    }
    engine::Behaviour* host = m_Coroutiner.Get();
    if (host == nullptr) {
        platform::LogWarning("Error get time server: no host to run the request");
        Report(callback, false);
        return;
    }
    m_RequestCorou = host->StartRoutine(Fetch(std::move(callback)));
}

engine::Routine TimeServerModule::Fetch(std::function<void(bool)> callback) {
    // The answer is shared with the HTTP callback, which may outlive this routine.
    auto answer = std::make_shared<std::optional<platform::HttpResponse>>();
    platform::Http().Get(serverURL, [answer](const platform::HttpResponse& response) { *answer = response; });
    // The routine checks once per poll whether the HTTP callback has filled the optional; a failed
    // request fills it too, with isOk false.
    engine::WaitUntil answered{[answer] { return answer->has_value(); }};
    co_await answered;
    const platform::HttpResponse& response = **answer;
    platform::Log("time run:" + std::to_string(response.seconds));
    const bool result = Apply(response);
    Report(callback, result);
    // Cleared after the report, so a request made from within the callback still counts as a
    // second one and is dropped.
    m_RequestCorou = {};
}

bool TimeServerModule::Apply(const platform::HttpResponse& response) {
    if (!response.isOk) {
        platform::Log("Error get time server: " + response.error);
        return false;
    }
    platform::Log("TimeServer: " + response.body);
    std::int64_t seconds = 0;
    if (!ParseUnixSeconds(response.body, seconds)) {
        platform::Log("error to long");
        return false;
    }
    m_NowToLocal = platform::DateTime::FromUnixSeconds(seconds);
    // The local offset is taken off the stored local time: with an offset of 7200 seconds, m_Now
    // is two hours earlier than m_NowToLocal.
    m_Now = m_NowToLocal -
            platform::TimeSpan(m_NowToLocal.LocalOffsetSeconds() * platform::DateTime::TicksPerSecond);
    platform::Log("Time Server now:" + FormatDateTime(m_Now));
    platform::Log("Time Server to Local now:" + FormatDateTime(m_NowToLocal));
    m_IsHaveServerResult = true;
    return true;
}

void TimeServerModule::Report(const std::function<void(bool)>& callback, bool result) const {
    if (callback) {
        // A failure reaches the caller only in AllOnline mode; in other modes the callback gets
        // true whatever happened.
        callback(m_TimeCheckType == TimeCheckType::AllOnline ? result : true);
    }
}

void TimeServerModule::RequestTimeAuto(float delayTime, std::function<void(bool)> callback) {
    m_TimeDelayRequest = delayTime;
    engine::Behaviour* host = m_Coroutiner.Get();
    if (host == nullptr) {
        platform::LogWarning("TimeServerModule: no host for the automatic time check");
        return;
    }
    // The earlier loop is stopped first, so only one runs and the new delay and callback replace
    // the old ones.
    host->StopRoutine(m_AutoCorou);
    m_AutoCorou = host->StartRoutine(AutoLoop(std::move(callback)));
}

engine::Routine TimeServerModule::AutoLoop(std::function<void(bool)> callback) {
    for (;;) {
        co_await engine::NextFrame{};
        const float now = engine::Time::realtimeSinceStartup();
        // A last request time of 0 means none was made yet, so the first goes out at once. With a
        // delay of 60 and a request at 100, the next is due at 160; if one is still waiting then,
        // RequestTimeNow ignores the call.
        if (m_LastRequestTime == 0.0f || now - m_LastRequestTime >= m_TimeDelayRequest) {
            RequestTimeNow(callback);
        }
    }
}

platform::DateTime TimeServerModule::GetTimeNow() {
    // While a new request is waiting the flag is off, so even after an earlier good answer this
    // gives the device clock.
    return m_IsHaveServerResult ? m_Now : platform::DateTime::Now();
}

platform::DateTime TimeServerModule::GetTimeNowToLocal() {
    return m_IsHaveServerResult ? m_NowToLocal : platform::DateTime::Now();
}

}  // namespace Orlix
