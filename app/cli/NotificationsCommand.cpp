// orlix-pour-cli notifications: prints the reminder schedule of a data folder as JSON.
//
// orlix-pour-cli notify-due: shows the reminders of a data folder that are due (through the
// desktop notification service) and hands the next one on to the reminder timer; exits 1 when a
// due reminder could not be shown (it stays scheduled). The systemd user timer the game registers
// on pause and on quit runs it.
#include <iostream>

#include "app/cli/CliCommand.h"
#include "notifications/NotificationSchedule.h"
#include "notifications/ReminderDelivery.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/UserTimer.h"

namespace Orlix {

namespace {

// Reads "--data-dir DIR" (the only option); false after printing the usage problem.
bool ParseDataDir(const std::string& command, const std::vector<std::string>& args,
                  std::filesystem::path& dir) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir" && dir.empty() && i + 1 < args.size() && !args[i + 1].empty()) {
            dir = args[++i];
        } else {
            std::cerr << command << ": unexpected argument \"" << args[i] << "\"\nusage: orlix-pour-cli "
                      << command << " [--data-dir DIR]\n";
            return false;
        }
    }
    // Reading must not create the default folder as a side effect.
    if (dir.empty()) {
        dir = platform::DefaultDataDir();
    }
    return true;
}

int ListSchedule(const std::vector<std::string>& args) {
    std::filesystem::path dir;
    if (!ParseDataDir("notifications", args, dir)) {
        return 2;
    }
    std::string error;
    const auto schedule = OrlixModules::NotificationSchedule::Load(
        dir / OrlixModules::NotificationSchedule::DefaultPath().filename(), error);
    if (!error.empty()) {
        std::cerr << "notifications: " << error << "\n";
        return 1;
    }
    std::cout << schedule.ToJsonText() << "\n";
    return 0;
}

int NotifyDue(const std::vector<std::string>& args) {
    std::filesystem::path dir;
    if (!ParseDataDir("notify-due", args, dir)) {
        return 2;
    }
    const auto file = dir / OrlixModules::NotificationSchedule::DefaultPath().filename();
    const platform::DateTime now = platform::DateTime::Now();
    const auto due = OrlixModules::ReminderDelivery::ShowDue(file, now);
    std::cout << "notify-due: " << due.shown << " reminder(s) shown\n";
    if (const auto handedOff = OrlixModules::ReminderDelivery::HandOffNext(
            file, platform::SiblingProgram("orlix-pour-cli"), dir, now);
        !handedOff) {
        std::cerr << "notify-due: " << handedOff.error()
                  << "; the next reminders will show at the next start\n";
    }
    if (due.kept > 0) {
        std::cerr << "notify-due: " << due.kept << " due reminder(s) could not be shown and stay scheduled\n";
        return 1;
    }
    return 0;
}

const cli::Registration listRegistration("notifications", {"notifications [--data-dir DIR]", ListSchedule});
const cli::Registration dueRegistration("notify-due", {"notify-due [--data-dir DIR]", NotifyDue});

}  // namespace

}  // namespace Orlix
