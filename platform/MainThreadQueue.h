// A thread-safe queue of work for the main thread: any thread posts, the frame loop drains it once a
// frame, and the work runs there in posting order.
//
// SDK answers and other results that arrive on foreign threads come through here, so that game state
// is only ever touched on the main thread.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace platform {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Safe from any thread. An empty task is ignored.
    void Post(Task task);

    // Runs, in posting order, the tasks that were posted before this call started; tasks posted while
    // draining (also by a running task) wait for the next drain, so one frame can never spin forever.
    // A task that throws is logged as an error and the rest still run. Returns how many ran.
    // Main thread only; not re-entrant (a nested call from a task runs nothing and returns 0).
    std::size_t Drain();

    std::size_t Pending() const;

private:
    mutable std::mutex m_Mutex;
    std::deque<Task> m_Tasks;
    bool m_Draining = false;
};

// The process's queue, drained by the frame loop.
MainThreadQueue& MainThread();

}  // namespace platform
