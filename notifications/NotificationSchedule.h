// The reminders waiting to be shown, kept as one file in the data folder ("notifications.json") so
// that they outlive the game: the game writes it on every pause and quit, the reminder timer's
// `orlix-pour-cli notify-due` shows what is due and removes it.
//
// File: {"channel": {id, name, importance, description}, "reminders": [{title, message, fireTime
// (ISO 8601 local time), channel, smallIcon, largeIcon}]}, written atomically. A file that cannot
// be read is logged and taken as empty: it holds nothing the next pause does not write again.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Result.h"

namespace OrlixModules {

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 0;
    std::string description;
    bool operator==(const NotificationChannel&) const = default;
};

struct ScheduledReminder {
    std::string title;
    std::string message;
    platform::DateTime fireTime;
    std::string channel;
    std::string smallIcon;
    std::string largeIcon;
    bool operator==(const ScheduledReminder&) const = default;
};

class NotificationSchedule {
public:
    std::optional<NotificationChannel> channel;
    std::vector<ScheduledReminder> reminders;

    static std::filesystem::path DefaultPath();
    // The file's schedule; an empty one when there is none (`error` stays empty) or it is damaged
    // (`error` says why).
    static NotificationSchedule Load(const std::filesystem::path& file, std::string& error);
    // Empty string on success, else the reason.
    platform::Result<void> Save(const std::filesystem::path& file) const;

    std::string ToJsonText() const;
    // Takes out and answers the reminders due at `now`, in fire-time order.
    std::vector<ScheduledReminder> TakeDue(platform::DateTime now);
    // The earliest fire time, or nullopt without reminders.
    std::optional<platform::DateTime> NextFireTime() const;
};

}  // namespace OrlixModules
