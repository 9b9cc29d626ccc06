/*
 * Collects tasks from any thread under a mutex and runs them in posting order when Drain is
 * called, outside the lock so that a task may post again.
 */
#include "platform/MainThreadQueue.h"

#include <exception>
#include <string>

#include "platform/Log.h"

namespace platform {

void MainThreadQueue::Post(Task task) {
    if (!task) {
        return;
    }
    std::lock_guard lock(m_Mutex);
    m_Tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::Drain() {
    std::deque<Task> batch;
    {
        std::lock_guard lock(m_Mutex);
        // A task that calls Drain gets 0 here instead of starting a nested run.
        if (m_Draining) {
            return 0;
        }
        m_Draining = true;
        // Tasks posted from now on wait for the next Drain, so a task that reposts itself cannot
        // keep this one going.
        batch.swap(m_Tasks);
    }
    std::size_t ran = 0;
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            LogError(std::string("main-thread task failed: ") + e.what());
        } catch (...) {
            LogError("main-thread task failed with an unknown exception");
        }
        ++ran;
    }
    std::lock_guard lock(m_Mutex);
    m_Draining = false;
    return ran;
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(m_Mutex);
    return m_Tasks.size();
}

MainThreadQueue& MainThread() {
    static MainThreadQueue queue;
    return queue;
}

}  // namespace platform
