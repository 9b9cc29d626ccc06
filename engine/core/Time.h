// The current frame's time values, read by game code; they change only at step 2 of a frame.
//
// All reads go to the current Engine; with no engine they answer 0 (and timeScale 1).
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0.0;          // game time: sum of scaled frame times
    double unscaledTime = 0.0;  // sum of unscaled frame times
    double realtime = 0.0;      // seconds of clock time since the engine started
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 1.0f / 60.0f;
    std::int64_t frameCount = 0;  // 1 during the first frame
    bool isFixedStep = true;      // the frames come from a fixed-step clock (tests, headless runs)
};

class Time {
public:
    // Scaled seconds of this frame (unscaled seconds times timeScale; a stall counts at most
    // maximumDeltaTime).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    // Clamped into [0, 100]; not-a-number is ignored. Takes effect from the next frame's step 2.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static std::int64_t frameCount();
    // True while the frames come from a fixed-step clock, where every frame lasts the same time
    // whatever the machine does; work that another thread does for a frame is then waited for, so
    // that runs repeat exactly. False with the real clock, and with no engine.
    static bool isFixedStep();

    // Full-precision reads for waits and timers.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();

    static constexpr float maximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace engine
