// Step routines: C++20 coroutines that run over several frames, owned by a Behaviour.
//
// A routine is written as a function returning Routine and started with
// Behaviour::StartRoutine. Inside it:
//   co_await NextFrame{};              // resumes at step 5 of the next frame
//   co_await WaitSeconds{0.5f};        // game time (scaled); never ends while timeScale is 0
//   co_await WaitRealSeconds{0.5f};    // unscaled time
//   WaitUntil ready{[&] { return flag; }};
//   co_await ready;                    // checked once a frame at step 5 (a named wait: see below)
//   co_await OtherRoutine();           // runs it to its end as a child, stopped with this one
// A routine body must not throw: an escaping exception is logged and ends the routine.
// A lambda coroutine must take what it uses as parameters, not captures: the frame outlives
// the lambda object, captures do not.
// A WaitUntil is awaited by name, never as a temporary: GCC 12 destroys a capturing lambda that is
// built inside a co_await expression twice (a double free once the capture owns something, such as
// a shared_ptr). Awaiting a temporary WaitUntil therefore does not compile.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct NextFrame {};
struct WaitSeconds {
    float seconds = 0.0f;
};
struct WaitRealSeconds {
    float seconds = 0.0f;
};
struct WaitUntil {
    std::function<bool()> predicate;
};

// Names one started routine; an empty or finished handle is ignored by StopRoutine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    enum class WaitKind : std::uint8_t { None, NextFrame, GameTime, RealTime, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;                         // GameTime / RealTime: due when the clock reaches it
        std::int64_t waitFrame = 0;                 // frame in which the wait began
        std::function<bool()> predicate;            // Until
        std::coroutine_handle<promise_type> child;  // Child: the routine being awaited
        std::coroutine_handle<> continuation;       // the parent to return to when done

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept {}
            void await_resume() noexcept {}
        };
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitSeconds wait);
        WaitAwaiter await_transform(WaitRealSeconds wait);
        // Takes the predicate out of the named wait.
        WaitAwaiter await_transform(WaitUntil& wait);
        WaitAwaiter await_transform(WaitUntil&& wait) = delete;

        struct ChildAwaiter {
            Routine& routine;
            promise_type* parent = nullptr;
            bool await_ready() noexcept { return !routine.m_handle || routine.m_handle.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
            void await_resume() noexcept;
        };
        ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{child, this}; }
        ChildAwaiter await_transform(Routine& child) { return ChildAwaiter{child, this}; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }
    // Hands the coroutine frame over (to the scheduler).
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

}  // namespace engine
