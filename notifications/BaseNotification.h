// The base of the platform notification modules: the channel id, the developer test delay, and
// operations that here only write their warning-level log lines.
#pragma once

#include <chrono>
#include <string>

namespace OrlixModules {

class BaseNotification {
public:
    static constexpr const char* NOTIFICATION_CHANNEL_ID = "notification_channel";

    virtual ~BaseNotification() = default;

    // Seconds of a developer test reminder scheduled with every run of the reminders; 0 for none.
    int m_CheatCodeShowNotificationTime = 0;

    virtual void Init();
    virtual void CancelAllNotification();
    virtual void ScheduleNotification(const std::string& title, const std::string& message,
                                      std::chrono::duration<double> delay);
    virtual void RequestAuthorization();
    // Shows the scheduled reminders that are due now (the game runs in the background); answers how
    // many were shown. The base has nothing to show.
    virtual int ShowDueNow() { return 0; }
};

}  // namespace OrlixModules
