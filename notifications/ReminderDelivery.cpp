/*
 * Passes the reminders of the schedule file on in two steps that share nothing but that file.
 * ShowDue takes out what is due, tries each on the desktop and writes back what remains;
 * HandOffNext reads the file afresh and registers a timer for the earliest entry. ShowDue
 * therefore has to finish first for the timer to reflect what was just shown.
 */
#include "notifications/ReminderDelivery.h"

#include <cmath>

#include "notifications/NotificationSchedule.h"
#include "platform/DesktopNotifier.h"
#include "platform/Log.h"
#include "platform/UserTimer.h"

namespace OrlixModules {

ReminderDelivery::DueResult ReminderDelivery::ShowDue(const std::filesystem::path& scheduleFile,
                                                      platform::DateTime now) {
    std::string error;
    NotificationSchedule schedule = NotificationSchedule::Load(scheduleFile, error);
    if (!error.empty()) {
        platform::LogWarning("Notification: " + error);
    }
    const std::vector<ScheduledReminder> due = schedule.TakeDue(now);
    DueResult result;
    // Returning before Save leaves the file untouched, also when it was damaged and loaded as
    // empty.
    if (due.empty()) {
        return result;
    }
    std::vector<ScheduledReminder> kept;
    for (const ScheduledReminder& reminder : due) {
        platform::DesktopNotification n;
        n.appName = kProductName;
        n.summary = reminder.title;
        n.body = reminder.message;
        // Without a channel the urgency is 0, as it is for an importance of 3 or less.
        n.urgency = schedule.channel && schedule.channel->importance >= 4 ? 1 : 0;
        // A server answers with an id above 0; 0 is no notification.
        if (const auto id = platform::ShowDesktopNotification(n); id && *id != 0) {
            ++result.shown;
        } else {
            platform::LogWarning("Notification: reminder not shown, kept for the next try: " +
                                 (id ? std::string("the service answered no notification") : id.error()));
            kept.push_back(reminder);
        }
    }
    result.kept = static_cast<int>(kept.size());
    // Those kept were due before everything left in the schedule, so they go in front: of A, B and
    // C due with only B failing, B comes first, then the later ones.
    schedule.reminders.insert(schedule.reminders.begin(), kept.begin(), kept.end());
    if (const auto saved = schedule.Save(scheduleFile); !saved) {
        platform::LogError("Notification: cannot save the schedule: " + saved.error());
    }
    return result;
}

platform::Result<void> ReminderDelivery::HandOffNext(const std::filesystem::path& scheduleFile,
                                                     const std::filesystem::path& cli,
                                                     const std::filesystem::path& dataDir,
                                                     platform::DateTime now) {
    std::string loadError;
    const NotificationSchedule schedule = NotificationSchedule::Load(scheduleFile, loadError);
    const std::optional<platform::DateTime> next = schedule.NextFireTime();
    if (!next) {
        return platform::Ok();
    }
    // Tested only once something is scheduled, so an empty schedule succeeds on any desktop.
    if (!platform::HasUserSessionManager()) {
        return platform::Fail("no user session bus with a systemd user manager");
    }
    // Fractions round up so that the timer does not fire early: 12.3 seconds gives 13, 0.2 gives
    // 1, and -5 gives the retry delay of 300.
    const double seconds = std::chrono::duration<double>(*next - now).count();
    platform::UserTimerRequest request;
    request.unitName = kTimerUnit;
    // A reminder still due was not shown last time: try again a little later, not at once.
    request.delaySeconds = seconds <= 0.0 ? kRetrySeconds : std::max(1LL, static_cast<long long>(std::ceil(seconds)));
    // The timer's process starts in another working directory, where relative paths would not
    // resolve.
    request.program = std::filesystem::absolute(cli);
    request.arguments = {"notify-due", "--data-dir", std::filesystem::absolute(dataDir).string()};
    return platform::RegisterUserTimer(request);
}

}  // namespace OrlixModules
