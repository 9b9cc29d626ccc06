// The source of frame time: a fixed step for tests and headless runs, the steady clock for the window.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds elapsed since the previous call (the first call: since the clock was made).
    virtual double Tick() = 0;
    // Whether every frame lasts the same time whatever the machine does.
    virtual bool IsFixedStep() const { return false; }
};

// Every frame lasts exactly `step` seconds (1/60 by default), so timings repeat at frame granularity.
class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : m_step(step) {}
    double Tick() override { return m_step; }
    bool IsFixedStep() const override { return true; }
    double step() const { return m_step; }

private:
    double m_step;
};

// Wall time from std::chrono::steady_clock.
class RealClock final : public Clock {
public:
    RealClock() : m_last(std::chrono::steady_clock::now()) {}
    double Tick() override {
        auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - m_last).count();
        m_last = now;
        return dt;
    }

private:
    std::chrono::steady_clock::time_point m_last;
};

// Seconds on the monotonic clock since an arbitrary start: the one wall-time source for work that
// runs off the frame (a search's time budget on a worker thread, a seed taken from the time).
// Safe on any thread.
inline double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Whole milliseconds on the same clock.
inline std::int64_t MonotonicMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace engine
