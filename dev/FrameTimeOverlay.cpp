/*
 * Accumulates frame times and, once half a second has gathered, shows their mean and starts a new
 * window; enabling starts a new one too.
 */
#include "dev/FrameTimeOverlay.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"

namespace Orlix {

std::string FrameTimeOverlay::Describe(double seconds) {
    char buffer[48];
    const double fps = seconds > 0.0 ? 1.0 / seconds : 0.0;
    std::snprintf(buffer, sizeof buffer, "%.1f ms  %d fps", seconds * 1000.0, static_cast<int>(std::lround(fps)));
    return buffer;
}

void FrameTimeOverlay::OnEnable() {
    m_Sum = 0.0;
    m_Frames = 0;
    if (engine::Text* label = text.Get()) {
        label->SetText("…");
    }
}

void FrameTimeOverlay::Update() {
    m_Sum += engine::Time::unscaledDeltaTime();
    ++m_Frames;
    if (m_Sum < kWindowSeconds) {
        return;
    }
    if (engine::Text* label = text.Get()) {
        // m_Frames is at least 1 here because of the increment above; 30 frames summing to 0.5 s
        // show "16.7 ms  60 fps".
        label->SetText(Describe(m_Sum / m_Frames));
    }
    m_Sum = 0.0;
    m_Frames = 0;
}

}  // namespace Orlix
