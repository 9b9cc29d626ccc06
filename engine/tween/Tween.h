// A handle to one running tween or sequence, with the chainable settings of the tween.
//
// Handles are cheap copies; once the tween completes or is killed every call on a handle is
// ignored and IsActive() answers false. Settings are meant to be chained right after creation:
//   Tweens::To(setter, 0.0f, 1.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(fn);
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class TweenRunner;
struct TweenCore;

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Seconds before the tween starts moving; nothing is applied meanwhile.
    Tween& SetDelay(float seconds);
    // loops: total number of plays (0 and 1 = once); -1 plays forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(std::string id);
    // The tween is killed (without completing) once the object is destroyed.
    Tween& SetTarget(GameObject* target);
    // true: advances on unscaled time (ignores Time's time scale, not the global speed).
    Tween& SetUpdate(bool unscaledTime);
    // Called after every application of a value.
    Tween& OnUpdate(std::function<void()> fn);
    // Called once when the last loop ends, or on Kill(true).
    Tween& OnComplete(std::function<void()> fn);

    // Stops the tween; with complete it first jumps to the end (firing callbacks it passes and
    // OnComplete, once). Killing a finished tween does nothing.
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsPlaying() const { return IsActive(); }

    // Seconds of one loop (for a sequence: of its timeline), without delay.
    float Duration() const;
    // Seconds since the tween started, delay included.
    float Elapsed() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenRunner;
    friend class Sequence;
    Tween(std::uint64_t runner, std::uint32_t index, std::uint32_t generation)
        : m_runner(runner), m_index(index), m_generation(generation) {}
    TweenCore* Core() const;
    TweenRunner* Runner() const;

    std::uint64_t m_runner = 0;
    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

}  // namespace engine
