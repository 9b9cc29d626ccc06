/*
 * Drives an engine frame by frame until it asks to quit, the frame limit is reached or a signal
 * arrives. The signal handler only sets a flag, which the loop reads between frames, so a frame in
 * progress is completed.
 */
#include "app/common/FrameLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace Orlix::app {

namespace {
// Nothing resets this, so after one signal a later Run in the same process ends before its first
// frame.
std::atomic<bool> g_signalled{false};
extern "C" void OnSignal(int) {
    g_signalled.store(true);
}
}  // namespace

FrameLoop::FrameLoop(engine::Engine& engine, int frames, bool paced)
    : m_engine(engine), m_frames(frames), m_paced(paced) {}

void FrameLoop::InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    // A write past the file-size limit then fails with EFBIG, which the save reports.
    std::signal(SIGXFSZ, SIG_IGN);
}

std::int64_t FrameLoop::Run() {
    using Clock = std::chrono::steady_clock;
    const auto frameLength =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    auto next = Clock::now();
    std::int64_t count = 0;
    // A limit of 0 runs no frames, while a negative one leaves only the quit and the signal to end
    // the loop.
    while (!m_engine.QuitRequested() && (m_frames < 0 || count < m_frames)) {
        if (g_signalled.load()) {
            break;
        }
        m_engine.Frame();
        ++count;
        if (m_paced) {
            // Deadlines advance from the previous deadline, not from the wake-up time, so small
            // oversleeps do not add up.
            next += frameLength;
            auto now = Clock::now();
            if (next > now) {
                std::this_thread::sleep_until(next);
            } else {
                next = now;  // late: do not try to catch up with a burst of frames
            }
        }
    }
    if (m_onFramesOver) {
        m_onFramesOver();
    }
    m_engine.Quit();
    return count;
}

}  // namespace Orlix::app
