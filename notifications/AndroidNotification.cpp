/*
 * Keeps a schedule in memory and writes it whole to its file after a change, while
 * ReminderDelivery works on the file itself. The constructor loads the file, Init shows what is
 * due and then empties the list, and later calls add reminders or deliver them. After a delivery
 * the copy in memory is stale and has to be read back.
 */
#include "notifications/AndroidNotification.h"

#include "notifications/ReminderDelivery.h"
#include "platform/Log.h"

namespace OrlixModules {

AndroidNotification::AndroidNotification(std::filesystem::path scheduleFile)
    : m_File(std::move(scheduleFile)) {
    m_AndroidNotificationChannel.id = NOTIFICATION_CHANNEL_ID;
    m_AndroidNotificationChannel.name = std::string(ReminderDelivery::kProductName) + " Notification Channel";
    m_AndroidNotificationChannel.importance = 4;
    m_AndroidNotificationChannel.description = "Generic Notification Channel";
    std::string error;
    m_Schedule = NotificationSchedule::Load(m_File, error);
    if (!error.empty()) {
        platform::LogWarning("Notification: " + error);
    }
}

void AndroidNotification::Save() const {
    if (const auto saved = m_Schedule.Save(m_File); !saved) {
        platform::LogError("Notification: cannot save the schedule: " + saved.error());
    }
}

void AndroidNotification::Init() {
    BaseNotification::Init();
    if (!m_Schedule.reminders.empty()) {
        ReminderDelivery::ShowDue(m_File, platform::DateTime::Now());
    }
    // Must follow ShowDue: it saves an empty list over the file, and due reminders would be lost
    // unseen.
    CancelAllNotification();
    m_Schedule.channel = m_AndroidNotificationChannel;
    Save();
}

int AndroidNotification::ShowDueNow() {
    const platform::DateTime now = platform::DateTime::Now();
    if (const auto next = m_Schedule.NextFireTime(); !next || *next > now) {
        return 0;  // nothing due: the file is not touched
    }
    const int shown = ReminderDelivery::ShowDue(m_File, now).shown;
    std::string error;
    // Reads back what ShowDue left in the file; with the old list kept, the next Save would write
    // shown reminders back.
    m_Schedule = NotificationSchedule::Load(m_File, error);
    if (!error.empty()) {
        platform::LogWarning("Notification: " + error);
    }
    return shown;
}

void AndroidNotification::CancelAllNotification() {
    m_Schedule.reminders.clear();
    Save();
}

void AndroidNotification::ScheduleNotification(const std::string& title, const std::string& message,
                                               std::chrono::duration<double> delay) {
    ScheduledReminder reminder;
    reminder.title = title;
    reminder.message = message;
    // Stored as a point in time, not a delay, so it keeps its meaning when a later run loads the
    // file.
    reminder.fireTime = platform::DateTime::Now().AddSeconds(delay.count());
    reminder.channel = NOTIFICATION_CHANNEL_ID;
    reminder.smallIcon = "small_icon";
    reminder.largeIcon = "large_icon";
    m_Schedule.reminders.push_back(std::move(reminder));
    Save();
}

}  // namespace OrlixModules
