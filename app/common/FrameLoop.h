// Runs an engine's frames until a frame limit or a quit, at 60 frames a second on the real clock.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Engine.h"

namespace Orlix::app {

class FrameLoop {
public:
    // frames < 0: until the engine's QuitRequested (or SIGINT / SIGTERM / SIGHUP). paced: sleep so that
    // frames come at most 60 a second (the real clock); unpaced runs as fast as it can.
    FrameLoop(engine::Engine& engine, int frames, bool paced);

    // Runs the frames; sends OnApplicationQuit at the end if nothing asked for it before.
    // Answers the number of frames run.
    std::int64_t Run();
    // Called once when the frames are over, before the quit is sent: work the quit may overlap.
    void SetOnFramesOver(std::function<void()> hook) { m_onFramesOver = std::move(hook); }

    // Makes SIGINT, SIGTERM and SIGHUP ask running loops to quit (instead of killing the process), and
    // ignores SIGXFSZ so that a write past the file-size limit fails instead.
    static void InstallSignalHandlers();

private:
    engine::Engine& m_engine;
    int m_frames;
    bool m_paced;
    std::function<void()> m_onFramesOver;
};

}  // namespace Orlix::app
