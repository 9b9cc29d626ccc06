/*
 * Turns the message list into scheduled reminders when the game pauses or quits, then tries to
 * give the next one to a user timer. If a pause gets no timer, Update polls the module until the
 * game resumes. Data and module are both made on first need, and the module's schedule file links
 * registering to the hand-off.
 */
#include "notifications/NotificationBehaviour.h"

#include "engine/core/Time.h"
#include "notifications/AndroidNotification.h"
#include "notifications/ReminderDelivery.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/UserTimer.h"

namespace OrlixModules {

bool NotificationBehaviour::SetData(const std::string& assetName) {
    // A failed load leaves m_Data empty, so another name can still be chosen later.
    if (m_Data) {
        return false;
    }
    auto data = NotificationData::Load(assetName);
    if (!data) {
        platform::LogError("Notification: " + data.error());
        return false;
    }
    m_Data = std::move(*data);
    m_DataName = assetName;
    return true;
}

const NotificationData* NotificationBehaviour::Data() {
    if (!m_Data && !m_DataTried) {
        // Set before the attempt, so a missing default asset is tried and logged once, not on
        // every pause.
        m_DataTried = true;
        SetData(kDefaultAsset);
    }
    return m_Data ? &*m_Data : nullptr;
}

BaseNotification* NotificationBehaviour::Notification() {
    if (m_Notification == nullptr) {
        m_Notification = std::make_unique<AndroidNotification>();
    }
    return m_Notification.get();
}

void NotificationBehaviour::Init() {
    Notification()->Init();
}

void NotificationBehaviour::RegisterNotification() {
    const NotificationData* data = Data();
    if (data == nullptr) {
        return;
    }
    BaseNotification* module = Notification();
    // Without this, each pause would add another copy of the list.
    module->CancelAllNotification();
    const std::string title = ReminderDelivery::kProductName;
    if (module->m_CheatCodeShowNotificationTime != 0) {
        module->ScheduleNotification(title, data->RandomMessage(),
                                     std::chrono::seconds(module->m_CheatCodeShowNotificationTime));
    }
    for (int i = 0; i < static_cast<int>(data->listInfo.size()); ++i) {
        module->ScheduleNotification(title, data->GetMessage(i), data->GetTimeSpan(i));
    }
}

void NotificationBehaviour::Update() {
    if (!m_IsInBackground || m_IsTimerHolding || m_Notification == nullptr) {
        return;
    }
    m_SinceCheck += engine::Time::unscaledDeltaTime();
    if (m_SinceCheck < kBackgroundCheckSeconds) {
        return;
    }
    // Time past the 5 seconds is dropped: after a check at 5.3, the next is a full 5 seconds away.
    m_SinceCheck = 0.0f;
    m_Notification->ShowDueNow();
}

void NotificationBehaviour::OnApplicationPause(bool paused) {
    m_IsInBackground = paused;
    m_SinceCheck = 0.0f;
    if (paused) {
        RegisterNotification();
        // Comes after RegisterNotification, which has just rewritten the schedule file the timer
        // is set up from.
        m_IsTimerHolding = HandOffToTimer();
    }
}

void NotificationBehaviour::OnApplicationQuit() {
    m_IsInBackground = false;
    RegisterNotification();
    HandOffToTimer();
}

bool NotificationBehaviour::HandOffToTimer() {
    // The cast gives null for a missing module or one of another kind, which has no schedule file
    // to hand over.
    const auto* desktop = dynamic_cast<AndroidNotification*>(m_Notification.get());
    if (desktop == nullptr || !s_TimerHandOff) {
        return false;
    }
    if (const auto handedOff =
            ReminderDelivery::HandOffNext(desktop->ScheduleFile(), platform::SiblingProgram("orlix-pour-cli"),
                                          platform::DataDir(), platform::DateTime::Now());
        !handedOff) {
        platform::LogWarning("Notification: " + handedOff.error() +
                             "; reminders show while the game runs, or at the next start");
        return false;
    }
    return true;
}

}  // namespace OrlixModules
