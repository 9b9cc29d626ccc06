/*
 * Keeps a sliding window of tap times: the button listener hooked up in Awake feeds Tap, which
 * reports to analytics and then calls onOpen once enough recent taps have gathered.
 */
#include "dev/DeveloperGesture.h"

#include "analytics/CheatEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "framework/Controllers.h"
#include "services/ServicesController.h"

namespace Orlix {

bool DeveloperGesture::Tap(double now) {
    m_Taps.push_back(now);
    // A tap exactly 2.0 s old still counts, so taps at 0, 0.5, 1, 1.5 and 2 complete the gesture.
    while (!m_Taps.empty() && now - m_Taps.front() > kWindowSeconds) {
        m_Taps.pop_front();
    }
    if (static_cast<int>(m_Taps.size()) < kTaps) {
        return false;
    }
    m_Taps.clear();
    if (ServicesController* services = Controllers::Get<ServicesController>()) {
        if (!m_IsUnlocked) {
            services->PushEvent(TrackingEvent::UnlockCheat());
        }
        services->PushEvent(TrackingEvent::OpenCheat());
    }
    m_IsUnlocked = true;
    if (onOpen) {
        onOpen();
    }
    return true;
}

void DeveloperGesture::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        button->AddListener([this] { Tap(engine::Time::realtimeSinceStartup()); });
    }
}

}  // namespace Orlix
