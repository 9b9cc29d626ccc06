// Delivers the reminders of the schedule file on the desktop: shows those that are due through the
// desktop notification service, and hands the next one to a systemd user timer that runs
// `orlix-pour-cli notify-due --data-dir D` when it is due (which shows it and hands on the next).
#pragma once

#include <filesystem>
#include <string>

#include "platform/DateTime.h"
#include "platform/Result.h"

namespace OrlixModules {

class ReminderDelivery {
public:
    static constexpr const char* kProductName = "Orlix Pour";
    static constexpr const char* kTimerUnit = "orlix-pour-reminder";

    // Shows every reminder of `scheduleFile` due at `now` (oldest first), removes them from the file
    // and answers how many were shown. A reminder the service refused is logged and dropped, so a
    // broken desktop never shows the same reminder over and over.
    static int ShowDue(const std::filesystem::path& scheduleFile, platform::DateTime now);

    // Registers the user timer for the earliest reminder of `scheduleFile`: `cli notify-due
    // --data-dir dataDir`. Succeeds when a timer was registered or nothing is scheduled; fails without
    // a user session bus and systemd user manager, or when systemd-run failed.
    static platform::Result<void> HandOffNext(const std::filesystem::path& scheduleFile,
                                              const std::filesystem::path& cli,
                                              const std::filesystem::path& dataDir, platform::DateTime now);
};

}  // namespace OrlixModules
