/*
 * Runs a cycle of click, rewarded advert, grant and timed lock. The click asks the service hub for
 * an advert; its reward callback runs the owner's handlers and starts the countdown, which Update
 * shows as text until it runs out and StopCountDown unlocks the button. Callbacks hold a handle
 * rather than a raw pointer, so one that arrives after the component is gone does nothing.
 */
#include "ads/ButtonShowRewardWithDelay.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Controllers.h"
#include "platform/Log.h"
#include "services/ServicesController.h"

namespace Orlix {

void ButtonShowRewardWithDelay::Awake() {
    EnableButton(true);
    // The listener is added only while m_Listener is negative, so a repeated Awake does not make
    // one tap ask for two adverts.
    if (engine::Button* target = button.Get(); target != nullptr && m_Listener < 0) {
        engine::ObjectHandle<ButtonShowRewardWithDelay> self(this);
        m_Listener = target->AddListener([self] {
            if (ButtonShowRewardWithDelay* owner = self.Get()) {
                owner->OnClickShowReward();
            }
        });
    }
}

void ButtonShowRewardWithDelay::OnClickShowReward() {
    auto* services = Controllers::Get<ServicesController>();
    if (services == nullptr) {
        return;
    }
    engine::ObjectHandle<ButtonShowRewardWithDelay> self(this);
    services->ShowRewardAds(
        [self] {
            if (ButtonShowRewardWithDelay* owner = self.Get()) {
                owner->Rewarded();
            }
        },
        nullptr, true);
}

void ButtonShowRewardWithDelay::Rewarded() {
    // A copy: a handler may change the list.
    const auto handlers = onClick;
    for (const auto& handler : handlers) {
        if (handler) {
            handler();
        }
    }
    // The duration is read after the handlers have run, so one set by a handler applies to this
    // countdown.
    StartCountDown(m_Duration);
}

double ButtonShowRewardWithDelay::Now() const {
    return clock ? clock() : static_cast<double>(engine::Time::realtimeSinceStartup());
}

void ButtonShowRewardWithDelay::SetDuration(float duration) {
    m_Duration = duration;
    platform::Log("SetDuration:" + std::to_string(duration));
}

void ButtonShowRewardWithDelay::StartCountDown(float duration) {
    m_Duration = duration;
    // Saved before Update writes the time over it; StopCountDown puts it back.
    if (engine::Text* text = buttonText.Get()) {
        m_OriginalText = text->text();
    }
    m_StartCountdownTime = Now();
    isCountDown = true;
    EnableButton(false);
}

void ButtonShowRewardWithDelay::Update() {
    if (!isCountDown) {
        return;
    }
    // Recomputed from the start time, not summed per frame, so after a long pause the next update
    // shows the right time or ends the countdown.
    const double left = static_cast<double>(m_Duration) - (Now() - m_StartCountdownTime);
    if (left < 0.0) {
        StopCountDown();
        return;
    }
    if (engine::Text* text = buttonText.Get()) {
        text->SetText(FormatTime(static_cast<float>(left)));
    }
}

void ButtonShowRewardWithDelay::StopCountDown() {
    isCountDown = false;
    if (engine::Text* text = buttonText.Get()) {
        text->SetText(m_OriginalText);
    }
    EnableButton(true);
}

void ButtonShowRewardWithDelay::EnableButton(bool isEnable) {
    if (engine::Button* target = button.Get()) {
        target->SetInteractable(isEnable);
    }
    if (engine::GameObject* normal = imageNormal.Get()) {
        normal->SetActive(isEnable);
    }
    if (engine::GameObject* disabled = imageDisable.Get()) {
        disabled->SetActive(!isEnable);
    }
}

std::string ButtonShowRewardWithDelay::FormatTime(float secondsLeft) {
    // Fractions are cut off: 65.9 gives 65, hence 01:05, and the last second reads 00:00. Minutes
    // do not roll into hours, so 3600 gives 60:00.
    const int whole = secondsLeft > 0.0f ? static_cast<int>(secondsLeft) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

}  // namespace Orlix
