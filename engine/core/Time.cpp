/*
 * Each read looks up the current engine's TimeState afresh and keeps no copy, so it follows a
 * change of engine.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

namespace {
const TimeState* State() {
    Engine* e = Engine::Current();
    return e != nullptr ? &e->time() : nullptr;
}
}  // namespace

bool Time::isFixedStep() {
    return State() ? State()->isFixedStep : false;
}

float Time::deltaTime() {
    return State() ? State()->deltaTime : 0.0f;
}
float Time::unscaledDeltaTime() {
    return State() ? State()->unscaledDeltaTime : 0.0f;
}
float Time::time() {
    // Narrowing loses precision in long runs: past 131072 seconds neighbouring floats lie 1/64 s
    // apart, about one frame.
    return State() ? static_cast<float>(State()->time) : 0.0f;
}
float Time::unscaledTime() {
    return State() ? static_cast<float>(State()->unscaledTime) : 0.0f;
}
float Time::realtimeSinceStartup() {
    return State() ? static_cast<float>(State()->realtime) : 0.0f;
}
float Time::timeScale() {
    return State() ? State()->timeScale : 1.0f;
}
float Time::fixedDeltaTime() {
    return State() ? State()->fixedDeltaTime : 1.0f / 60.0f;
}
std::int64_t Time::frameCount() {
    return State() ? State()->frameCount : 0;
}
double Time::timeAsDouble() {
    return State() ? State()->time : 0.0;
}
double Time::unscaledTimeAsDouble() {
    return State() ? State()->unscaledTime : 0.0;
}

void Time::SetTimeScale(float scale) {
    Engine* e = Engine::Current();
    // Not-a-number has to be caught here because it would pass through the clamp below: its
    // comparisons are false, so std::max and std::min would both hand it back. Other values are
    // limited, such as -2 to 0 and 250 to 100.
    if (e == nullptr || std::isnan(scale)) {
        return;
    }
    e->time().timeScale = std::min(std::max(scale, 0.0f), 100.0f);
}

}  // namespace engine
