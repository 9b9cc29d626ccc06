/*
 * Stores a token count and the time of the last call for each client, and tops the count up from
 * the elapsed time at the next call, so no timer is needed. One mutex guards the table.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace server {
namespace {

constexpr std::size_t kForgetAbove = 4096;

}  // namespace

// A burst below 1 is raised to 1, since a bucket that cannot hold a whole token would refuse every
// request.
RateLimiter::RateLimiter(double perMinute, double burst)
    : m_PerSecond(std::max(0.0, perMinute) / 60.0), m_Burst(std::max(1.0, burst)) {}

bool RateLimiter::Allow(const std::string& client, Clock::time_point now) {
    if (!IsEnabled()) {
        return true;
    }
    std::lock_guard lock(m_Mutex);
    auto [it, isNew] = m_Buckets.try_emplace(client);
    Bucket& bucket = it->second;
    if (isNew) {
        bucket.tokens = m_Burst;
    } else {
        // At 30 a minute m_PerSecond is 0.5, so an empty bucket holds 2 tokens after 4 seconds.
        const double elapsed = std::chrono::duration<double>(now - bucket.last).count();
        bucket.tokens = std::min(m_Burst, bucket.tokens + std::max(0.0, elapsed) * m_PerSecond);
    }
    bucket.last = now;
    const bool allowed = bucket.tokens >= 1.0;
    if (allowed) {
        bucket.tokens -= 1.0;
    }
    if (m_Buckets.size() > kForgetAbove) {
        Forget(now);
    }
    return allowed;
}

void RateLimiter::Forget(Clock::time_point now) {
    // Runs with m_Mutex held and only while the limit is on, so m_PerSecond is not 0. A forgotten
    // client returns with a full bucket, which is what it had earned anyway.
    const double refill = m_Burst / m_PerSecond;
    std::erase_if(m_Buckets, [&](const auto& entry) {
        const double quiet = std::chrono::duration<double>(now - entry.second.last).count();
        return entry.second.tokens + quiet * m_PerSecond >= m_Burst || quiet >= refill;
    });
}

}  // namespace server
