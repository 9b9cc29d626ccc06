// The game API server: the time, gift-code and geolocation endpoints over libmicrohttpd.
//
//   GET /helper/get_time_utc           seconds since 1970 UTC, as decimal text
//   GET /helper/check_giftcode?code=C  {"gold":G,"level":L} for a usable code, else the literal null
//   GET /helper/use_giftcode?code=C    consumes one use: {"used":true} or {"used":false}
//   GET /json/                         the caller's country, from the geolocation table
//
// Connections are served event-driven by a few polling threads (`threads`), so a client that sends
// its request slowly costs a socket and a little memory, never a thread: it is dropped after
// `connectionTimeout` seconds of silence, and one address may hold at most `perIpConnections`.
//
// The two gift-code endpoints share a per-client rate limit (429 beyond it), kept in the code store
// when the store shares it between processes, else in this process. Every request writes one
// access-log line naming the route that answered, never the request's own path or values, so neither
// codes nor forged text reach the log. Bind() then Run() on one thread; Stop() from any other (a
// signal-watching thread) ends Run(), closing the connections still open.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "server/CodeStore.h"
#include "server/GeoTable.h"
#include "server/RateLimiter.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace server {

struct ApiServerOptions {
    std::string listen = "127.0.0.1";
    int port = 8787;  // 0: any free port
    int threads = 16;
    double rateLimitPerMinute = 30;  // per client on check and use; 0 switches it off
    double rateLimitBurst = 10;
    std::size_t maxCodeLength = 64;
    int connectionTimeout = 5;   // seconds a connection may stay silent
    int perIpConnections = 64;   // connections one client address may hold; 0: no limit
    int maxConnections = 4096;   // connections in all
    // The balancer in front, if any: requests from this address name their client in the last entry
    // of X-Forwarded-For. Empty: every peer is the client.
    std::string trustedProxy;
    // Where access-log lines go; the default writes them to stderr.
    std::function<void(const std::string&)> accessLog;
    // Seconds since 1970 UTC; the system clock unless a test sets it.
    std::function<std::int64_t()> now;
};

class ApiServer {
public:
    ApiServer(CodeStore& store, GeoTable geo, ApiServerOptions options);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Binds the listening socket (never shared with another process: an address in use is an
    // error); answers the port (the chosen one for port 0) or -1, with BindError() saying why.
    int Bind();
    const std::string& BindError() const { return m_BindError; }
    // Serves until Stop(); false when it could not serve.
    bool Run();
    void Stop();

private:
    // libmicrohttpd's callbacks, defined beside the routes.
    struct Callbacks;
    struct Answer;
    struct Request;

    // Fills `answer`, its route first, so that an error still names the route.
    void Route(MHD_Connection* connection, std::string_view path, const std::string& client, Answer& answer);
    bool Allow(const std::string& client);
    std::string CheckAnswer(const std::string& code);
    void Log(const std::string& line) const { m_Options.accessLog(line); }

    CodeStore& m_Store;
    GeoTable m_Geo;
    ApiServerOptions m_Options;
    RateLimiter m_Limiter;
    int m_Socket = -1;
    std::string m_BindError;
    std::mutex m_Mutex;
    std::condition_variable m_Stopped;
    bool m_StopRequested = false;
};

}  // namespace server
