// The local-notification module of this platform: the reminders go into the schedule file of the
// data folder (see NotificationSchedule) instead of a phone's notification service.
//
// Init: the base step, then the reminders left from an earlier run that came due while nothing
// could show them are shown now, then every pending one is cancelled and the channel registered.
// Every change is saved at once, atomically.
#pragma once

#include <filesystem>

#include "notifications/BaseNotification.h"
#include "notifications/NotificationSchedule.h"

namespace OrlixModules {

class AndroidNotification final : public BaseNotification {
public:
    explicit AndroidNotification(std::filesystem::path scheduleFile = NotificationSchedule::DefaultPath());

    // The channel Init registers.
    NotificationChannel m_AndroidNotificationChannel;

    void Init() override;
    void CancelAllNotification() override;
    void ScheduleNotification(const std::string& title, const std::string& message,
                              std::chrono::duration<double> delay) override;
    // Shows the due reminders through the desktop's notification service and keeps the schedule
    // in step with the file (a reminder that could not be shown stays in both).
    int ShowDueNow() override;

    const NotificationSchedule& Schedule() const { return m_Schedule; }
    const std::filesystem::path& ScheduleFile() const { return m_File; }

private:
    void Save() const;

    std::filesystem::path m_File;
    NotificationSchedule m_Schedule;
};

}  // namespace OrlixModules
