// The stand-ins' own thread: work that an SDK would do in the background (network, disk) runs here
// after its configured latency, and answers from it reach the game through the main-thread queue.
//
// One thread for every stand-in, started on first use and joined when the process ends; work still
// waiting then is dropped. Safe from any thread.
#pragma once

#include <functional>

namespace sdk {

// Runs `work` on the stand-ins' thread once `seconds` of real time have passed; with 0 seconds it
// runs at once on the calling thread.
void RunLater(float seconds, std::function<void()> work);
// Runs `work` on the stand-ins' thread once `seconds` of real time have passed, also with 0 seconds:
// for work that must never run inside its caller (the caller may hold its own lock).
void RunOnWorker(float seconds, std::function<void()> work);
// Runs `answer` on the main thread (through the main-thread queue) once `seconds` of real time have
// passed; with 0 seconds it is posted at once.
void AnswerLater(float seconds, std::function<void()> answer);

}  // namespace sdk
