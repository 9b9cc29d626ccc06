#include "sdk/SdkWorker.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/MainThreadQueue.h"

namespace sdk {

namespace {

using Clock = std::chrono::steady_clock;

class Worker {
public:
    Worker() : m_Thread([this] { Run(); }) {}
    ~Worker() {
        {
            std::lock_guard lock(m_Mutex);
            m_Stop = true;
        }
        m_Wake.notify_all();
        m_Thread.join();
    }

    void Add(float seconds, std::function<void()> work) {
        const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(seconds > 0.0f ? seconds : 0.0f));
        {
            std::lock_guard lock(m_Mutex);
            m_Work.emplace(due, std::move(work));
        }
        m_Wake.notify_all();
    }

private:
    void Run() {
        std::unique_lock lock(m_Mutex);
        while (!m_Stop) {
            if (m_Work.empty()) {
                m_Wake.wait(lock);
                continue;
            }
            const auto first = m_Work.begin();
            if (first->first > Clock::now()) {
                m_Wake.wait_until(lock, first->first);
                continue;
            }
            std::function<void()> work = std::move(first->second);
            m_Work.erase(first);
            lock.unlock();
            work();
            lock.lock();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::multimap<Clock::time_point, std::function<void()>> m_Work;
    bool m_Stop = false;
    std::thread m_Thread;
};

Worker& TheWorker() {
    // The queue the worker posts to is made first, so it is destroyed after the worker has joined.
    (void)platform::MainThread();
    static Worker worker;
    return worker;
}

}  // namespace

void RunLater(float seconds, std::function<void()> work) {
    // Without latency the work is done before the call returns: a stand-in set up without latency
    // is ready at once, whatever the machine's load, as its main-thread answers are.
    if (seconds <= 0.0f) {
        work();
        return;
    }
    RunOnWorker(seconds, std::move(work));
}

void RunOnWorker(float seconds, std::function<void()> work) {
    TheWorker().Add(seconds, std::move(work));
}

void AnswerLater(float seconds, std::function<void()> answer) {
    if (seconds <= 0.0f) {
        platform::MainThread().Post(std::move(answer));
        return;
    }
    RunLater(seconds,
             [answer = std::move(answer)]() mutable { platform::MainThread().Post(std::move(answer)); });
}

}  // namespace sdk
