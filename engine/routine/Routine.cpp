/*
 * Holds the parts of a routine that run outside its body: ownership of the coroutine frame, and
 * what each co_await leaves behind. Awaiting a time, a frame or a predicate only records in the
 * promise what is waited for and since which frame, then suspends; the scheduler reads those
 * fields later and decides when to resume. Awaiting another routine instead passes control
 * straight into the child, whose final suspend passes it back through the stored continuation.
 */
#include "engine/routine/Routine.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Time.h"
#include "platform/Log.h"

namespace engine {

namespace {
// Not-a-number would never come due; it counts as no wait. Infinity waits forever, as asked.
double WaitLength(float seconds) {
    return std::isnan(seconds) ? 0.0 : static_cast<double>(seconds);
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this test a self-move would destroy the frame and keep a dangling handle to it.
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown so the catch clauses can tell its type. Nothing escapes, so the coroutine goes
        // on to its final suspend and a waiting parent resumes as after a normal end.
        throw;
    } catch (const std::exception& e) {
        platform::LogError(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        platform::LogError("Routine ended by an unknown exception");
    }
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    waitFrame = Time::frameCount();
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::GameTime;
    waitFrame = Time::frameCount();
    until = Time::timeAsDouble() + WaitLength(w.seconds);
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = WaitKind::RealTime;
    waitFrame = Time::frameCount();
    until = Time::unscaledTimeAsDouble() + WaitLength(w.seconds);
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil& w) {
    wait = WaitKind::Until;
    waitFrame = Time::frameCount();
    predicate = std::move(w.predicate);
    return {};
}

std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(
    std::coroutine_handle<promise_type> parentHandle) noexcept {
    parent->wait = WaitKind::Child;
    parent->child = routine.m_handle;
    // Set before the child starts, because a child that never waits reaches its final suspend at
    // once and reads it there.
    routine.m_handle.promise().continuation = parentHandle;
    return routine.m_handle;  // the child runs at once up to its first wait
}

void Routine::promise_type::ChildAwaiter::await_resume() noexcept {
    parent->wait = WaitKind::None;
    parent->child = {};
}

}  // namespace engine
