/*
 * Keeps tweens in reusable slots and moves the active ones forward once per Update. GoTo turns an
 * elapsed time into a loop, a local time and an eased value; for a sequence it calls
 * EvaluateSequence, which calls GoTo on the children, so nesting works by recursion. Callbacks may
 * create or kill tweens at nearly any point, so a kill only marks the slot, m_busy holds Sweep
 * back while a walk is under way, and Sweep frees marked slots afterwards. Freeing raises the
 * slot's generation, which makes old handles stale.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/Log.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextSerial{1};
// A tween ends on the frame whose time reaches its end, even when float frame times sum a hair short.
constexpr double kEndSlack = 1e-6;

// An endless tween counts as one play, which keeps FullDuration finite when it is placed in a
// sequence.
int PlayCount(const TweenCore& core) {
    return core.loops < 0 ? 1 : std::max(core.loops, 1);
}
// With Yoyo, loops 0, 2, 4 run forward and 1, 3, 5 backward.
bool Forward(const TweenCore& core, int loop) {
    return core.loopType == LoopType::Restart || loop % 2 == 0;
}
}  // namespace

// The delay counts once, not per loop: delay 0.2, duration 0.5 and 3 loops give 1.7.
double TweenCore::FullDuration() const {
    return delay + duration * PlayCount(*this);
}

TweenRunner::TweenRunner() : m_serial(g_nextSerial++) {}
TweenRunner::~TweenRunner() = default;

std::uint32_t TweenRunner::Allocate() {
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        // Each core has its own allocation, so references to it survive when a callback creates
        // tweens and m_slots grows.
        m_slots.push_back(std::make_unique<TweenCore>());
    }
    TweenCore& core = *m_slots[index];
    core.inUse = true;
    // Marks a tween made while a walk is under way, so that Update does not give it the time of
    // the frame it was created in.
    core.createdInUpdate = m_busy > 0 ? m_updateCount : -1;
    return index;
}

Tween TweenRunner::Create(std::function<void(float)> apply, double duration) {
    std::uint32_t index = Allocate();
    TweenCore& core = *m_slots[index];
    core.apply = std::move(apply);
    core.duration = std::max(0.0, duration);
    m_active.push_back(index);
    return Tween(m_serial, index, core.generation);
}

Sequence TweenRunner::CreateSequence() {
    std::uint32_t index = Allocate();
    TweenCore& core = *m_slots[index];
    core.isSequence = true;
    core.ease = Ease::Linear;
    m_active.push_back(index);
    return Sequence(m_serial, index, core.generation);
}

TweenCore* TweenRunner::Resolve(std::uint32_t index, std::uint32_t generation) {
    if (index >= m_slots.size()) {
        return nullptr;
    }
    TweenCore* core = m_slots[index].get();
    // A killed tween is refused at once, even though its slot may be freed only later.
    return core->inUse && core->generation == generation && !core->killed ? core : nullptr;
}

// Unlike Resolve, this also finds killed children, because ReleaseTree still has to free their
// slots.
TweenCore* TweenRunner::Child(const TweenCore::Child& child) {
    if (child.index >= m_slots.size()) {
        return nullptr;
    }
    TweenCore* core = m_slots[child.index].get();
    return core->inUse && core->generation == child.generation ? core : nullptr;
}

void TweenRunner::Update(float scaledDelta, float unscaledDelta) {
    ++m_busy;
    ++m_updateCount;
    // Walks by index and rereads the size, since callbacks may append to m_active and reallocate
    // it.
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        TweenCore& core = *m_slots[m_active[i]];
        if (core.killed || core.inSequence || core.createdInUpdate == m_updateCount) {
            continue;
        }
        if (core.hasTarget && core.target.Get() == nullptr) {
            Kill(core, false);
            continue;
        }
        double dt = static_cast<double>(core.unscaled ? unscaledDelta : scaledDelta) * m_globalSpeed;
        // A callback inside GoTo may have killed the tween; finishing it as well would fire
        // OnComplete after a plain Kill.
        if (GoTo(core, core.elapsed + dt) && !core.killed) {
            FinishTween(core);
        }
    }
    --m_busy;
    Sweep();
}

void TweenRunner::FinishTween(TweenCore& core) {
    // Set before the callback, so a Kill on this tween from inside OnComplete has no effect.
    core.killed = true;
    if (!core.completed) {
        core.completed = true;
        if (core.onComplete) {
            auto fn = core.onComplete;  // a copy: the callback may end this tween's slot
            fn();
        }
    }
}

void TweenRunner::Rewind(TweenCore& core) {
    core.endFired = false;
    core.started = false;
    core.elapsed = 0.0;
    // A position before 0 makes a callback at time 0 count as passed again in the next loop.
    core.position = -1.0;
    core.currentLoop = 0;
    for (const auto& c : core.children) {
        if (TweenCore* child = Child(c)) {
            Rewind(*child);
        }
    }
}

// Applies the state at an elapsed time that includes the delay, and returns true once the last
// play has ended. Elapsed 1.3 with delay 0.2, duration 0.5 and 3 loops gives p = 1.1, loop 2 and
// local time 0.1.
bool TweenRunner::GoTo(TweenCore& core, double elapsed) {
    core.elapsed = elapsed;
    core.started = true;
    double p = elapsed - core.delay;
    if (p < 0.0) {
        return false;
    }
    const double one = core.duration;
    const int plays = PlayCount(core);
    const bool infinite = core.loops < 0;
    bool done;
    int loop;
    double local;
    // Avoids dividing by zero below; a tween without length is over at once, even an endless one.
    if (one <= 0.0) {
        done = true;
        loop = infinite ? 0 : plays - 1;
        local = 0.0;
    } else {
        done = !infinite && p + kEndSlack >= one * plays;
        // Pinned to the end of the last play. For p = 1.5, duration 0.5 and 3 loops, the division
        // would give loop 3 at local time 0, the start of a play that does not exist.
        if (done) {
            loop = plays - 1;
            local = one;
        } else {
            loop = static_cast<int>(std::floor(p / one));
            local = p - loop * one;
        }
    }
    const bool forward = Forward(core, loop);
    if (!core.isSequence) {
        float t = one <= 0.0 ? 1.0f : static_cast<float>(local / one);
        if (!forward) {
            // Mirrored before easing, so a backward loop retraces the same curve.
            t = 1.0f - t;
        }
        core.currentLoop = loop;
        if (core.apply) {
            core.apply(Evaluate(core.ease, t));
        }
    } else {
        if (loop != core.currentLoop) {
            // Finish the loop that was playing, then start the new one from its own end.
            bool wasForward = Forward(core, core.currentLoop);
            // Plays what is left of the old loop, so its remaining callbacks and child endings are
            // not lost. A backward loop ends at 0.
            EvaluateSequence(core, core.position, wasForward ? one : 0.0);
            // A plain kill from a callback stops the work here. Kill(true) sets killed as well,
            // but its own pass must run on to the end, which completing allows.
            if (core.killed && !core.completing) {
                return false;
            }
            core.currentLoop = loop;
            // Restart jumps back to the beginning, so position and children are reset; Yoyo turns
            // round where it stands and keeps both.
            if (core.loopType == LoopType::Restart) {
                core.position = -1.0;
                for (const auto& c : core.children) {
                    if (TweenCore* child = Child(c)) {
                        Rewind(*child);
                    }
                }
            }
        }
        double pos = forward ? local : one - local;
        if (one <= 0.0) {
            pos = 0.0;
        }
        EvaluateSequence(core, core.position, pos);
        if (core.killed && !core.completing) {
            return false;
        }
    }
    if (core.onUpdate) {
        core.onUpdate();
    }
    return done;
}

// Moves the timeline between two positions: first the children, each set to its own time at the
// new position, then the callbacks lying between the two.
void TweenRunner::EvaluateSequence(TweenCore& core, double from, double to) {
    const bool forward = to >= from;
    for (const auto& c : core.children) {
        TweenCore* child = Child(c);
        if (child == nullptr || child->killed) {
            continue;
        }
        if (child->hasTarget && child->target.Get() == nullptr) {
            child->killed = true;  // its object is gone; the rest of the timeline plays on
            continue;
        }
        double local = to - c.start;
        // A child not yet reached is left alone, or it would apply its start value early. One that
        // has started is still moved, so going back past its start returns it to its beginning.
        if (local < 0.0 && !child->started) {
            continue;
        }
        // Going backward the lower limit is the delay, because GoTo applies nothing for a shorter
        // time. A child at 1.0 with delay 0.2, moved back to 0.5, gets -0.5 raised to 0.2 and so
        // shows its start value.
        local = std::clamp(local, forward ? 0.0 : child->delay, child->FullDuration());
        bool ended = GoTo(*child, local);
        // endFired limits OnComplete to one call while later advances hold the child at its end;
        // leaving the end clears it.
        if (ended && forward && !child->endFired) {
            child->endFired = true;
            if (child->onComplete) {
                auto fn = child->onComplete;
                fn();
            }
        } else if (!ended) {
            child->endFired = false;
        }
        if (core.killed && !core.completing) {
            return;
        }
    }
    // Callbacks are kept in time order; the position moves past each one before it runs, so a
    // callback that completes the sequence does not see itself fired twice.
    if (forward) {
        for (std::size_t i = 0; i < core.callbacks.size(); ++i) {
            double t = core.callbacks[i].time;
            // Open at the old position and closed at the new one: a callback at 0.5 fires on the
            // step from 0.4 to 0.5 and not on the step from 0.5 to 0.6.
            bool crossed = (from < 0.0 ? t >= 0.0 : t > from) && t <= to;
            if (!crossed || t <= core.position) {
                continue;
            }
            core.position = t;
            auto fn = core.callbacks[i].fn;
            if (fn) {
                fn();
            }
            if (core.killed && !core.completing) {
                return;
            }
        }
    } else {
        for (std::size_t i = core.callbacks.size(); i-- > 0;) {
            double t = core.callbacks[i].time;
            // Also open at the old position, so a callback at the turning point that fired on the
            // way forward does not fire again on the way back.
            if (!(t >= to && t < from) || t >= core.position) {
                continue;
            }
            core.position = t;
            auto fn = core.callbacks[i].fn;
            if (fn) {
                fn();
            }
            if (core.killed && !core.completing) {
                return;
            }
        }
    }
    core.position = to;
}

void TweenRunner::Kill(TweenCore& core, bool complete) {
    if (core.killed) {
        return;
    }
    // Marked first, so a Kill from a callback fired below returns at the check above.
    core.killed = true;
    if (complete && !core.completed) {
        // Keeps a nested kill from sweeping this slot while it is still in use.
        ++m_busy;
        core.completing = true;
        double end;
        if (core.loops >= 0) {
            end = core.FullDuration();
        } else {
            // An endless tween completes at the end of the loop it is in.
            double p = std::max(0.0, core.elapsed - core.delay);
            // With duration 2 and 5 seconds played, floor(2.5) + 1 = 3 loops put the end at 6. The
            // tiny amount taken off below keeps the time inside that loop, since exactly 6 would
            // be the start of the next.
            double loops = core.duration > 0.0 ? std::floor(p / core.duration) + 1.0 : 1.0;
            end = core.delay + core.duration * loops - 1e-9;
            end = std::max(end, core.delay);
        }
        GoTo(core, std::max(end, core.elapsed));
        core.completing = false;
        core.completed = true;
        if (core.onComplete) {
            auto fn = core.onComplete;
            fn();
        }
        --m_busy;
    }
    for (const auto& c : core.children) {
        if (TweenCore* child = Child(c)) {
            // Makes handles to the children inactive together with the sequence.
            child->killed = true;
        }
    }
    Sweep();
}

int TweenRunner::KillById(const std::string& id, bool complete) {
    int count = 0;
    ++m_busy;  // the active list must not shrink under this walk
    // The size is reread, so tweens that a completion callback creates with this id are killed
    // too.
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        TweenCore& core = *m_slots[m_active[i]];
        if (!core.killed && !core.inSequence && core.id == id) {
            Kill(core, complete);
            ++count;
        }
    }
    --m_busy;
    Sweep();
    return count;
}

int TweenRunner::KillByTarget(const GameObject* target, bool complete) {
    // A null target would otherwise match tweens whose object has been destroyed.
    if (target == nullptr) {
        return 0;
    }
    int count = 0;
    ++m_busy;  // the active list must not shrink under this walk
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        TweenCore& core = *m_slots[m_active[i]];
        if (!core.killed && !core.inSequence && core.hasTarget && core.target.Get() == target) {
            Kill(core, complete);
            ++count;
        }
    }
    --m_busy;
    Sweep();
    return count;
}

void TweenRunner::KillAll(bool complete) {
    ++m_busy;
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        TweenCore& core = *m_slots[m_active[i]];
        if (!core.killed && !core.inSequence) {
            Kill(core, complete);
        }
    }
    --m_busy;
    Sweep();
}

int TweenRunner::activeCount() const {
    int count = 0;
    for (std::uint32_t index : m_active) {
        // Killed tweens can stay listed until the next sweep, so they are left out; a sequence
        // counts as one.
        const TweenCore& core = *m_slots[index];
        count += !core.killed && !core.inSequence ? 1 : 0;
    }
    return count;
}

void TweenRunner::ReleaseTree(std::uint32_t index) {
    TweenCore& core = *m_slots[index];
    if (!core.inUse) {
        return;
    }
    // Children go first, because the reset below empties the list that names them.
    for (const auto& c : core.children) {
        if (Child(c) != nullptr) {
            ReleaseTree(c.index);
        }
    }
    // Carried across the reset and raised, or an old handle would match the next tween to use this
    // slot.
    std::uint32_t generation = core.generation + 1;
    core = TweenCore{};
    core.generation = generation;
    m_free.push_back(index);
}

void TweenRunner::Sweep() {
    // Inner calls do nothing; the outermost walk sweeps once it has lowered the count.
    if (m_busy > 0) {
        return;
    }
    bool any = false;
    for (std::uint32_t index : m_active) {
        if (m_slots[index]->killed) {
            any = true;
            break;
        }
    }
    if (!any) {
        return;
    }
    m_released.clear();
    for (std::uint32_t index : m_active) {
        if (m_slots[index]->killed) {
            m_released.push_back(index);
        }
    }
    // Must come before the release, which resets the killed flag tested here and would leave freed
    // slots in the active list.
    std::erase_if(m_active, [this](std::uint32_t index) { return m_slots[index]->killed; });
    for (std::uint32_t index : m_released) {
        ReleaseTree(index);
    }
}

void TweenRunner::AddToSequence(TweenCore& sequence, std::uint32_t index, std::uint32_t generation,
                                double start, bool isJoin) {
    (void)isJoin;
    TweenCore* child = Resolve(index, generation);
    if (child == nullptr || child == &sequence || child->inSequence) {
        platform::LogError(
            "Sequence: the tween added is not active, is the sequence itself or is in another sequence");
        return;
    }
    child->inSequence = true;
    child->elapsed = 0.0;
    child->started = false;
    // Off the active list, the tween is advanced by its sequence alone and not by Update as well.
    std::erase(m_active, index);
    sequence.children.push_back({start, index, generation});
    sequence.lastChildStart = start;
    // A tween at 0.3 with delay 0.1 and two loops of 0.5 ends at 1.4; a sequence already longer
    // keeps its length.
    sequence.duration = std::max(sequence.duration, start + child->FullDuration());
}

void TweenRunner::AddCallback(TweenCore& sequence, double time, std::function<void()> fn) {
    time = std::max(0.0, time);
    // The upper bound places a callback behind those at the same time, so equal times fire in the
    // order added when playing forward.
    auto it = std::upper_bound(sequence.callbacks.begin(), sequence.callbacks.end(), time,
                               [](double t, const TweenCore::Callback& c) { return t < c.time; });
    sequence.callbacks.insert(it, TweenCore::Callback{time, std::move(fn)});
    sequence.duration = std::max(sequence.duration, time);
}

void TweenRunner::SetGlobalSpeed(float speed) {
    // The clamp below would turn NaN into 0 and halt the tweens, so the old speed is kept.
    if (std::isnan(speed)) {
        return;
    }
    m_globalSpeed = std::max(0.0f, speed);
}

void TweenRunner::AddInterval(TweenCore& sequence, double seconds) {
    // Moves only the end of the timeline, which is where the next Append starts.
    sequence.duration += std::max(0.0, seconds);
}

}  // namespace engine
