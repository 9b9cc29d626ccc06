// A per-client token bucket: each client may make `burst` requests at once and then `perMinute`
// requests a minute, so that gift codes cannot be guessed by brute force.
//
// Safe from several threads. Clients that have been quiet long enough to have a full bucket again
// are forgotten when the table grows, so the table stays small whatever addresses call.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // perMinute 0 switches the limit off.
    RateLimiter(double perMinute, double burst);

    // True when `client` may make one more request at `now` (and takes its token).
    bool Allow(const std::string& client, Clock::time_point now = Clock::now());
    bool IsEnabled() const { return m_PerSecond > 0.0; }

private:
    struct Bucket {
        double tokens = 0.0;
        Clock::time_point last;
    };
    void Forget(Clock::time_point now);

    double m_PerSecond;
    double m_Burst;
    std::mutex m_Mutex;
    std::unordered_map<std::string, Bucket> m_Buckets;
};

}  // namespace server
