/*
 * Converts the pending reminders and their channel to and from a JSON file, and sorts out which of
 * them are due. Load is lenient and keeps what it can read, while Save rewrites the whole file
 * atomically. TakeDue and NextFireTime work on the list in memory alone, so a caller that takes
 * reminders out must save afterwards to make that last.
 */
#include "notifications/NotificationSchedule.h"

#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/JsonFile.h"

namespace OrlixModules {

namespace {

constexpr const char* kFileName = "notifications.json";

// A key that is absent or holds something other than text reads as an empty string, so optional
// fields never fail a load.
std::string Text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::filesystem::path NotificationSchedule::DefaultPath() {
    return platform::DataDir() / kFileName;
}

NotificationSchedule NotificationSchedule::Load(const std::filesystem::path& file, std::string& error) {
    NotificationSchedule schedule;
    platform::ReadFailure failure{};
    const auto text = platform::ReadWholeFile(file, &failure);
    if (!text) {
        // No file yet is the normal first run, not an error.
        if (failure != platform::ReadFailure::Missing) {
            error = text.error();
        }
        return schedule;
    }
    const auto doc = platform::ParseJson(*text);
    if (!doc) {
        error = file.string() + ": " + doc.error();
        return schedule;
    }
    const auto reminders = doc->is_object() ? doc->find("reminders") : doc->end();
    // The is_object() test comes first so that the iterator is used only when it came from a real
    // lookup.
    if (!doc->is_object() || reminders == doc->end() || !reminders->is_array()) {
        error = file.string() + ": no \"reminders\" list";
        return schedule;
    }
    // The channel stays unset when absent or not an object; an importance that is not an integer
    // becomes 0.
    if (const auto channel = doc->find("channel"); channel != doc->end() && channel->is_object()) {
        const auto importance = channel->find("importance");
        schedule.channel = NotificationChannel{
            Text(*channel, "id"), Text(*channel, "name"),
            importance != channel->end() && importance->is_number_integer() ? importance->get<int>() : 0,
            Text(*channel, "description")};
    }
    for (const auto& entry : *reminders) {
        const std::optional<platform::DateTime> fire =
            entry.is_object() ? platform::DateTime::ParseIso8601(Text(entry, "fireTime")) : std::nullopt;
        if (!fire) {
            // One bad entry does not stop the load, so a non-empty error can come with a usable
            // schedule. Several bad entries still leave a single message.
            error = file.string() + ": a reminder without a readable \"fireTime\" was left out";
            continue;
        }
        schedule.reminders.push_back({Text(entry, "title"), Text(entry, "message"), *fire,
                                      Text(entry, "channel"), Text(entry, "smallIcon"),
                                      Text(entry, "largeIcon")});
    }
    return schedule;
}

std::string NotificationSchedule::ToJsonText() const {
    nlohmann::json doc = nlohmann::json::object();
    // An unset channel is left out of the file, which Load reads back as unset.
    if (channel) {
        doc["channel"] = {{"id", channel->id},
                          {"name", channel->name},
                          {"importance", channel->importance},
                          {"description", channel->description}};
    }
    // Created even when there are no reminders, because Load reports an error for a file without
    // this list.
    doc["reminders"] = nlohmann::json::array();
    for (const ScheduledReminder& r : reminders) {
        doc["reminders"].push_back({{"title", r.title},
                                    {"message", r.message},
                                    {"fireTime", r.fireTime.ToIso8601()},
                                    {"channel", r.channel},
                                    {"smallIcon", r.smallIcon},
                                    {"largeIcon", r.largeIcon}});
    }
    return platform::DumpJson(doc, 2);
}

platform::Result<void> NotificationSchedule::Save(const std::filesystem::path& file) const {
    return platform::WriteFileAtomically(file, ToJsonText() + "\n");
}

std::vector<ScheduledReminder> NotificationSchedule::TakeDue(platform::DateTime now) {
    std::vector<ScheduledReminder> due;
    std::vector<ScheduledReminder> later;
    for (ScheduledReminder& r : reminders) {
        (r.fireTime <= now ? due : later).push_back(std::move(r));
    }
    reminders = std::move(later);
    // A stable sort keeps reminders with equal times in the order they were scheduled. Those that
    // stay are not sorted.
    std::stable_sort(due.begin(), due.end(), [](const ScheduledReminder& a, const ScheduledReminder& b) {
        return a.fireTime < b.fireTime;
    });
    return due;
}

std::optional<platform::DateTime> NotificationSchedule::NextFireTime() const {
    // min_element would return end() for an empty list, which must not be dereferenced.
    if (reminders.empty()) {
        return std::nullopt;
    }
    // The list has no time order, so all of it is searched. Overdue reminders count too, so the
    // result can lie in the past.
    return std::min_element(reminders.begin(), reminders.end(),
                            [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; })
        ->fireTime;
}

}  // namespace OrlixModules
