// The storage and step-6 update of one engine's tweens and sequences.
//
// Tweens live in reusable slots named by index and generation (the Tween handle); a slot is
// freed after the tween completes or is killed, at the end of the update that saw it, and its
// generation moves on so old handles go inactive.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

struct TweenCore {
    struct Child {
        double start = 0.0;
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
    };
    struct Callback {
        double time = 0.0;
        std::function<void()> fn;
    };

    std::uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;     // no longer active; slot freed at the next sweep
    bool completed = false;  // OnComplete has run
    bool isSequence = false;
    bool inSequence = false;  // driven by a parent sequence, not by the runner
    bool unscaled = false;
    bool hasTarget = false;
    bool started = false;  // advanced at least once
    bool endFired = false;
    bool completing = false;  // Kill(true) is jumping to the end  // a child's OnComplete ran during this
                              // pass of its parent
    Ease ease = Ease::Default;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    double duration = 0.0;  // one loop; for a sequence its timeline length
    double delay = 0.0;
    double elapsed = 0.0;               // since start, delay included
    std::int64_t createdInUpdate = -1;  // update number in which it was created during step 6
    std::string id;
    ObjectHandle<GameObject> target;
    std::function<void(float)> apply;  // receives eased progress
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    // Sequences.
    std::vector<Child> children;
    std::vector<Callback> callbacks;
    double lastChildStart = 0.0;
    double position = -1.0;  // last evaluated timeline position; -1 before the first of a loop
    int currentLoop = 0;

    // One loop's length including children's own delays and loops.
    double FullDuration() const;
};

class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Each runner has a process-unique serial that handles carry, so a handle never reaches
    // a runner other than the one that made it.
    std::uint64_t serial() const { return m_serial; }

    Tween Create(std::function<void(float)> apply, double duration);
    Sequence CreateSequence();
    TweenCore* Resolve(std::uint32_t index, std::uint32_t generation);

    // Step 6: advances every top-level tween by scaledDelta or unscaledDelta times the global speed.
    void Update(float scaledDelta, float unscaledDelta);

    void Kill(TweenCore& core, bool complete);
    int KillById(const std::string& id, bool complete);
    int KillByTarget(const GameObject* target, bool complete);
    void KillAll(bool complete);
    int activeCount() const;

    // Negative counts as 0; a value that is not a number is ignored.
    void SetGlobalSpeed(float speed);
    float globalSpeed() const { return m_globalSpeed; }

    void AddToSequence(TweenCore& sequence, std::uint32_t index, std::uint32_t generation, double start,
                       bool isJoin);
    void AddCallback(TweenCore& sequence, double time, std::function<void()> fn);
    void AddInterval(TweenCore& sequence, double seconds);

private:
    std::uint32_t Allocate();
    // Moves a tween to `elapsed` seconds since its start; answers true when it has ended.
    bool GoTo(TweenCore& core, double elapsed);
    void EvaluateSequence(TweenCore& core, double from, double to);
    void FinishTween(TweenCore& core);
    void ReleaseTree(std::uint32_t index);
    // Back to the state before its first advance, children included (a restarting parent loop).
    void Rewind(TweenCore& core);
    TweenCore* Child(const TweenCore::Child& child);
    void Sweep();

    std::uint64_t m_serial;
    std::vector<std::unique_ptr<TweenCore>> m_slots;
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint32_t> m_active;  // top-level tweens in creation order
    std::vector<std::uint32_t> m_released;
    float m_globalSpeed = 1.0f;
    int m_busy = 0;  // inside Update or a completing Kill: slots are freed afterwards
    std::int64_t m_updateCount = 0;
};

}  // namespace engine
