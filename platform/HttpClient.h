// HTTP GET for the game's online services: requests run on a worker thread, and every answer or
// failure is handed to the caller on the main thread through the main-thread queue.
//
// A request fails when it cannot connect within the connect timeout, does not finish within the total
// timeout, answers an HTTP error status (400 and up), or sends a body longer than the cap. Requests
// still in flight when the client goes away are cancelled: their callbacks never run, also when their
// answer was already queued.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class MainThreadQueue;

struct HttpResponse {
    bool isOk = false;     // an answer with a success status and a body within the cap
    long status = 0;       // the HTTP status; 0 when no answer arrived
    std::string body;      // the answer's body (also for an error status, when within the cap)
    std::string error;     // why it failed; empty when isOk
    double seconds = 0.0;  // how long the request took
};

struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    std::size_t maxBodyBytes = 64 * 1024;
};

class IHttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~IHttpClient() = default;
    // Starts a GET; `done` runs later on the main thread, exactly once unless the client is destroyed
    // first. Safe to call from the main thread only.
    virtual void Get(const std::string& url, Callback done) = 0;
};

// libcurl on one worker thread that runs every transfer at once (a multi handle).
class CurlHttpClient final : public IHttpClient {
public:
    explicit CurlHttpClient(MainThreadQueue& queue, HttpLimits limits = {});
    // Cancels what is in flight and joins the worker, which wakes at once.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(const std::string& url, Callback done) override;

private:
    struct Worker;
    std::unique_ptr<Worker> m_Worker;
    // Cleared by the destructor on the main thread; queued answers check it before calling back.
    std::shared_ptr<bool> m_IsAlive;
};

// The game's client: CurlHttpClient on the process's main-thread queue, made on first use, unless a
// test has set another with SetHttpClient.
IHttpClient& Http();
// Replaces the game's client (tests); nullptr goes back to the real one. The caller keeps ownership.
void SetHttpClient(IHttpClient* client);

// `value` percent-encoded as one URL query value: everything but letters, digits and "-._~" is
// written as %XX, so "&", "=", "+", "#" and spaces cannot split or change the query.
std::string EscapeQueryValue(std::string_view value);

}  // namespace platform
