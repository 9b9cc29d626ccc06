// Runs the started routines and timed calls of one engine at step 5 of the frame.
//
// Each frame: first the routines waiting for a frame or a predicate, then those whose timed wait
// is due, then the timed calls that are due (in the order they were asked for). A routine runs at
// most once per frame. Entries die with their owning behaviour, which tells the scheduler.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(Behaviour* owner, RoutineHandle handle);
    void StopAll(Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;

    void CallLater(Behaviour* owner, std::string name, double dueGameTime, std::function<void()> fn);
    void CancelCall(Behaviour* owner, const std::string& name);
    void CancelAllCalls(Behaviour* owner);
    bool IsCallPending(const Behaviour* owner, const std::string& name) const;

    // Step 5.
    void Run(std::int64_t frame, double gameTime, double realTime);

    std::size_t routineCount() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Behaviour* owner = nullptr;
        Routine::Handle root;
        std::int64_t lastRunFrame = -1;
        bool running = false;  // inside resume(): a stop only marks it
        bool stopped = false;
    };
    struct Call {
        Behaviour* owner = nullptr;
        std::string name;
        double due = 0.0;
        std::int64_t frame = 0;  // frame in which it was asked for; it runs in a later one
        std::function<void()> fn;
        bool cancelled = false;
    };
    enum class Pass { Frame, Timed };

    // Resumes the entry at index i when its innermost wait is satisfied in this pass.
    void Step(std::size_t i, Pass pass, std::int64_t frame, double gameTime, double realTime);
    void Resume(std::size_t i, std::int64_t frame);
    void Finish(std::size_t i);
    void CompactEntries();
    void CompactCalls();

    std::vector<Entry> m_entries;
    std::vector<Call> m_calls;
    std::uint64_t m_nextId = 1;
    bool m_runningCalls = false;
    std::size_t m_deadEntries = 0;
    std::size_t m_deadCalls = 0;
};

}  // namespace engine
