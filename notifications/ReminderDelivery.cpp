/*
 * Shows due reminders on the desktop and arranges a wake-up for the next one, with the schedule
 * file as the only state shared between the two steps. ShowDue takes out what is due and writes
 * back the rest; HandOffNext reads the file again and sets a user timer for the earliest fire time
 * left. ShowDue should run first, as a due reminder still in the file would set the timer to one
 * second.
 */
#include "notifications/ReminderDelivery.h"

#include <cmath>

#include "notifications/NotificationSchedule.h"
#include "platform/DesktopNotifier.h"
#include "platform/Log.h"
#include "platform/UserTimer.h"

namespace OrlixModules {

int ReminderDelivery::ShowDue(const std::filesystem::path& scheduleFile, platform::DateTime now) {
    std::string error;
    NotificationSchedule schedule = NotificationSchedule::Load(scheduleFile, error);
    if (!error.empty()) {
        platform::LogWarning("Notification: " + error);
    }
    // A damaged file loads as an empty schedule, so the call ends below with 0 and leaves the file
    // as it is.
    const std::vector<ScheduledReminder> due = schedule.TakeDue(now);
    if (due.empty()) {
        return 0;
    }
    int shown = 0;
    for (const ScheduledReminder& reminder : due) {
        platform::DesktopNotification n;
        n.appName = kProductName;
        n.summary = reminder.title;
        n.body = reminder.message;
        n.urgency = schedule.channel && schedule.channel->importance >= 4 ? 1 : 0;
        std::string why;
        if (platform::ShowDesktopNotification(n, why) != 0) {
            ++shown;
        } else {
            platform::LogWarning("Notification: reminder not shown: " + why);
        }
    }
    // Saved even when every reminder was refused, since TakeDue has already removed them from the
    // schedule.
    if (const auto saved = schedule.Save(scheduleFile); !saved) {
        platform::LogError("Notification: cannot save the schedule: " + saved.error());
    }
    return shown;
}

bool ReminderDelivery::HandOffNext(const std::filesystem::path& scheduleFile,
                                   const std::filesystem::path& cli, const std::filesystem::path& dataDir,
                                   platform::DateTime now, std::string& error) {
    std::string loadError;
    const NotificationSchedule schedule = NotificationSchedule::Load(scheduleFile, loadError);
    const std::optional<platform::DateTime> next = schedule.NextFireTime();
    if (!next) {
        return true;
    }
    if (!platform::HasUserSessionManager()) {
        error = "no user session bus with a systemd user manager";
        return false;
    }
    const double seconds = std::chrono::duration<double>(*next - now).count();
    platform::UserTimerRequest request;
    request.unitName = kTimerUnit;
    // Rounded up so that the timer does not run before the reminder is due, and at least 1: 90.2
    // seconds gives 91, an overdue -30 gives 1.
    request.delaySeconds = std::max(1LL, static_cast<long long>(std::ceil(seconds)));
    // Made absolute because the timer's process need not start in the current directory.
    request.program = std::filesystem::absolute(cli);
    request.arguments = {"notify-due", "--data-dir", std::filesystem::absolute(dataDir).string()};
    return platform::RegisterUserTimer(request, error);
}

}  // namespace OrlixModules
