/*
 * Gives each operation a default that only logs a warning. AndroidNotification extends Init,
 * replaces cancelling and scheduling, and inherits RequestAuthorization, so asking for permission
 * there does nothing but log.
 */
#include "notifications/BaseNotification.h"

#include "platform/Log.h"

namespace OrlixModules {

void BaseNotification::Init() {
    platform::LogWarning("Notification: Init");
}

void BaseNotification::CancelAllNotification() {
    platform::LogWarning("Notification: CancelAllNotification");
}

void BaseNotification::ScheduleNotification(const std::string&, const std::string&,
                                            std::chrono::duration<double>) {
    platform::LogWarning("Notification: ScheduleNotification");
}

void BaseNotification::RequestAuthorization() {
    platform::LogWarning("Notification: RequestAuthorization");
}

}  // namespace OrlixModules
