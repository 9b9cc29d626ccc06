// The game API server: the time, gift-code and geolocation endpoints over cpp-httplib, served by a
// thread pool in one process.
//
//   GET /helper/get_time_utc           seconds since 1970 UTC, as decimal text
//   GET /helper/check_giftcode?code=C  {"gold":G,"level":L} for a usable code, else the literal null
//   GET /helper/use_giftcode?code=C    consumes one use: {"used":true} or {"used":false}
//   GET /json/                         the caller's country, from the geolocation table
//
// The two gift-code endpoints share a per-client rate limit (429 beyond it). Every request writes
// one access-log line without its query, so code values never reach the log. Bind() then Run() on
// one thread; Stop() from any other (a signal-watching thread) ends Run() after open requests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/CodeStore.h"
#include "server/GeoTable.h"
#include "server/RateLimiter.h"

namespace httplib {
class Server;
}

namespace server {

struct ApiServerOptions {
    std::string listen = "127.0.0.1";
    int port = 8787;  // 0: any free port
    int threads = 16;
    double rateLimitPerMinute = 30;  // per client on check and use; 0 switches it off
    double rateLimitBurst = 10;
    std::size_t maxCodeLength = 64;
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

    // Binds the listening socket; answers the port (the chosen one for port 0) or -1 on failure.
    int Bind();
    // Serves until Stop(); false when it could not serve.
    bool Run();
    void Stop();

private:
    void Routes();
    std::string CheckAnswer(const std::string& code);

    CodeStore& m_Store;
    GeoTable m_Geo;
    ApiServerOptions m_Options;
    RateLimiter m_Limiter;
    std::unique_ptr<httplib::Server> m_Http;
};

}  // namespace server
