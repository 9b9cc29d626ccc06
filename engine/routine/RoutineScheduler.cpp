/*
 * Keeps started routines and delayed calls in two vectors and advances them once per Run. An entry
 * stores the root frame; a step walks down to the innermost awaited child and resumes that one,
 * and finished children return to their parents through the continuation. User code may start,
 * stop or cancel things from inside a callback, so dead elements are only marked and both vectors
 * shrink at the end of Run, which keeps indices valid. The owner's m_routineCount and m_callCount
 * follow the live elements and let StopAll and CancelAllCalls return early.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Waits are compared with a slack far below a frame, so sums of equal steps are not a frame late.
constexpr double kTimeSlack = 1e-6;

// Follows the chain of awaited children, for example root to A to B, down to the routine that
// holds the actual wait. A finished child is not followed, since resuming it would be undefined.
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().wait == Routine::WaitKind::Child && h.promise().child && !h.promise().child.done()) {
        h = h.promise().child;
    }
    return h;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : m_entries) {
        if (e.id != 0 && e.root) {
            e.root.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    // Takes the frame out of the argument, whose destructor would otherwise destroy it when Start
    // returns.
    Routine::Handle h = routine.Release();
    if (!h) {
        return {};
    }
    Entry entry;
    entry.id = m_nextId++;
    entry.owner = owner;
    entry.root = h;
    m_entries.push_back(entry);
    // Counted before the first resume, because a routine that ends without waiting is finished
    // inside Resume, which counts it down again.
    ++owner->m_routineCount;
    RoutineHandle handle{entry.id};
    // The body runs up to its first wait here, so the handle returned may already name a finished
    // routine.
    Resume(m_entries.size() - 1, Time::frameCount());
    return handle;
}

void RoutineScheduler::Resume(std::size_t i, std::int64_t frame) {
    m_entries[i].running = true;
    m_entries[i].lastRunFrame = frame;
    Routine::Handle leaf = Leaf(m_entries[i].root);
    // Cleared before resuming, not after: the body writes its next wait into these same fields.
    leaf.promise().wait = Routine::WaitKind::None;
    leaf.promise().predicate = nullptr;
    leaf.resume();
    // The body may have started routines (growing m_entries) or stopped this one.
    Entry& e = m_entries[i];
    e.running = false;
    // The root is tested rather than the leaf, since a child that ends continues its parent within
    // the same resume.
    if (e.stopped || e.root.done()) {
        Finish(i);
    }
}

// Ends a routine but leaves its element in place with id 0, the mark of a dead entry, until
// CompactEntries. A second call for a dead entry does nothing, so the owner's count drops once per
// routine.
void RoutineScheduler::Finish(std::size_t i) {
    Entry& e = m_entries[i];
    if (e.id == 0) {
        return;
    }
    if (e.running) {
        e.stopped = true;  // destroyed once its resume returns
        return;
    }
    e.root.destroy();
    e.root = {};
    --e.owner->m_routineCount;
    e.owner = nullptr;
    e.id = 0;
    ++m_deadEntries;
}

void RoutineScheduler::Stop(Behaviour* owner, RoutineHandle handle) {
    if (!handle) {
        return;
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // The owner must match as well, so a behaviour cannot stop another one's routine with its
        // handle.
        if (m_entries[i].id == handle.id && m_entries[i].owner == owner) {
            Finish(i);
            return;
        }
    }
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (owner->m_routineCount == 0) {
        return;
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id != 0 && m_entries[i].owner == owner) {
            Finish(i);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) {
        return false;
    }
    for (const auto& e : m_entries) {
        if (e.id == handle.id) {
            // A routine stopped from inside its own body keeps its id until the resume returns,
            // yet already counts as ended.
            return !e.stopped;
        }
    }
    return false;
}

std::size_t RoutineScheduler::routineCount() const {
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                  [](const Entry& e) { return e.id != 0 && !e.stopped; }));
}

void RoutineScheduler::Step(std::size_t i, Pass pass, std::int64_t frame, double gameTime, double realTime) {
    const Entry& e = m_entries[i];
    // The lastRunFrame test keeps a routine resumed in the frame pass from running again in the
    // timed pass.
    if (e.id == 0 || e.stopped || e.running || e.lastRunFrame == frame) {
        return;
    }
    Routine::Handle leaf = Leaf(e.root);
    auto& p = leaf.promise();
    if (p.waitFrame >= frame) {
        return;  // every wait lasts at least until the next frame
    }
    bool due = false;
    switch (p.wait) {
        case Routine::WaitKind::NextFrame:
            due = pass == Pass::Frame;
            break;
        case Routine::WaitKind::Until:
            if (pass == Pass::Frame) {
                // The predicate lives in the routine's frame: keep the frame alive while it runs,
                // even if the predicate stops this routine.
                m_entries[i].running = true;
                due = !p.predicate || p.predicate();
                // Indexed afresh, because the predicate may have started a routine and so moved
                // the entries.
                m_entries[i].running = false;
                if (m_entries[i].stopped) {
                    Finish(i);
                    return;
                }
            }
            break;
        case Routine::WaitKind::GameTime:
            // With until at 10.5, a game time of 10.4999995 is already due thanks to the slack.
            due = pass == Pass::Timed && gameTime + kTimeSlack >= p.until;
            break;
        case Routine::WaitKind::RealTime:
            due = pass == Pass::Timed && realTime + kTimeSlack >= p.until;
            break;
        case Routine::WaitKind::None:
        case Routine::WaitKind::Child:
            due = pass == Pass::Frame;
            break;
    }
    // A predicate may have stopped this routine (or its owner).
    if (due && m_entries[i].id != 0 && !m_entries[i].stopped) {
        Resume(i, frame);
    }
}

void RoutineScheduler::Run(std::int64_t frame, double gameTime, double realTime) {
    // Read once, so routines started during this Run are left for the next frame; Start has
    // already run them to their first wait.
    std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Step(i, Pass::Frame, frame, gameTime, realTime);
    }
    for (std::size_t i = 0; i < n; ++i) {
        Step(i, Pass::Timed, frame, gameTime, realTime);
    }
    std::size_t calls = m_calls.size();
    for (std::size_t i = 0; i < calls; ++i) {
        Call& c = m_calls[i];
        // A call asked for in this frame is passed over even if its time has come, so a zero delay
        // means the next frame at the earliest.
        if (c.cancelled || c.frame >= frame || gameTime + kTimeSlack < c.due) {
            continue;
        }
        // Marked and counted down before the function runs, so the callback sees this call as no
        // longer pending and can ask for the same name again.
        c.cancelled = true;
        --c.owner->m_callCount;
        ++m_deadCalls;
        auto fn = std::move(c.fn);
        if (fn) {
            fn();  // may add calls; c is not touched again
        }
    }
    CompactEntries();
    CompactCalls();
}

void RoutineScheduler::CompactEntries() {
    if (m_deadEntries == 0) {
        return;
    }
    std::erase_if(m_entries, [](const Entry& e) { return e.id == 0; });
    m_deadEntries = 0;
}

void RoutineScheduler::CompactCalls() {
    if (m_deadCalls == 0) {
        return;
    }
    std::erase_if(m_calls, [](const Call& c) { return c.cancelled; });
    m_deadCalls = 0;
}

void RoutineScheduler::CallLater(Behaviour* owner, std::string name, double dueGameTime,
                                 std::function<void()> fn) {
    Call call;
    call.owner = owner;
    call.name = std::move(name);
    call.due = dueGameTime;
    call.frame = Time::frameCount();
    call.fn = std::move(fn);
    m_calls.push_back(std::move(call));
    ++owner->m_callCount;
}

void RoutineScheduler::CancelCall(Behaviour* owner, const std::string& name) {
    for (auto& c : m_calls) {
        if (!c.cancelled && c.owner == owner && c.name == name) {
            // Each pending call of this owner with this name is cancelled. The elements stay in
            // place because Run may be walking the list at this moment.
            c.cancelled = true;
            c.fn = nullptr;
            --owner->m_callCount;
            ++m_deadCalls;
        }
    }
}

void RoutineScheduler::CancelAllCalls(Behaviour* owner) {
    if (owner->m_callCount == 0) {
        return;
    }
    for (auto& c : m_calls) {
        if (!c.cancelled && c.owner == owner) {
            c.cancelled = true;
            c.fn = nullptr;
            --owner->m_callCount;
            ++m_deadCalls;
        }
    }
}

bool RoutineScheduler::IsCallPending(const Behaviour* owner, const std::string& name) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

}  // namespace engine
