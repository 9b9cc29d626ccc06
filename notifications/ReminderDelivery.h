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
    // Seconds the timer waits before trying again a reminder that is due but could not be shown.
    static constexpr long long kRetrySeconds = 300;

    struct DueResult {
        int shown = 0;  // shown and removed from the schedule
        int kept = 0;   // due, but the service could not show them: kept for the next try
    };

    // Shows every reminder of `scheduleFile` due at `now` (oldest first) and removes the shown ones
    // from the file. A reminder the service could not show is logged and stays in the schedule, so it
    // is tried again (by the timer after kRetrySeconds, or at the next start) instead of being lost.
    static DueResult ShowDue(const std::filesystem::path& scheduleFile, platform::DateTime now);

    // Registers the user timer for the earliest reminder of `scheduleFile`: `cli notify-due
    // --data-dir dataDir` (after kRetrySeconds when that reminder is due already). Succeeds when a timer was registered or nothing is scheduled; fails without
    // a user session bus and systemd user manager, or when systemd-run failed.
    static platform::Result<void> HandOffNext(const std::filesystem::path& scheduleFile,
                                              const std::filesystem::path& cli,
                                              const std::filesystem::path& dataDir, platform::DateTime now);
};

}  // namespace OrlixModules
