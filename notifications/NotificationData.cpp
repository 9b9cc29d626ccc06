/*
 * Reads a reminder asset from JSON, checking the type of each field it uses, and answers questions
 * about single entries. Loading is all or nothing: one malformed value rejects the whole asset.
 * Afterwards, GetMessage and GetTimeSpan take an entry's index in listInfo, and entries without
 * text draw on the listMgs pool.
 */
#include "notifications/NotificationData.h"

#include "engine/math/Random.h"
#include "platform/AssetPaths.h"
#include "platform/JsonFile.h"

namespace OrlixModules {

std::optional<NotificationData> NotificationData::Load(const std::string& name, std::string& error) {
    const auto file = platform::AssetPath("l10n/notifications/" + name + ".json");
    const auto doc = platform::LoadJsonFile(file);
    if (!doc) {
        error = doc.error();
        return std::nullopt;
    }
    const auto fail = [&](const std::string& field) {
        error = file.string() + ": " + field;
        return std::nullopt;
    };
    if (!doc->is_object()) {
        return fail("not an object");
    }
    NotificationData data;
    // Both lists are optional; an absent key leaves that list empty and is not an error.
    if (const auto pool = doc->find("listMgs"); pool != doc->end()) {
        if (!pool->is_array()) {
            return fail("\"listMgs\" is not a list");
        }
        for (const auto& message : *pool) {
            if (!message.is_string()) {
                return fail("\"listMgs\" holds a value that is not text");
            }
            data.listMgs.push_back(message.get<std::string>());
        }
    }
    if (const auto list = doc->find("listInfo"); list != doc->end()) {
        if (!list->is_array()) {
            return fail("\"listInfo\" is not a list");
        }
        for (const auto& entry : *list) {
            NotificationInfo info;
            // On a value that is not an object, find() returns end(), so these lookups may precede
            // the is_object() test below.
            const auto message = entry.find("message");
            const auto time = entry.find("time");
            const auto type = entry.find("timeType");
            // Only "time" is required; "message" and "timeType" may be absent but must have the
            // right type when present.
            if (!entry.is_object() || time == entry.end() || !time->is_number() ||
                (message != entry.end() && !message->is_string()) ||
                (type != entry.end() && !type->is_number_integer())) {
                // Earlier entries have all been appended, so the list size is the zero-based
                // position of the bad one: a faulty third entry is reported as entry 2.
                return fail("entry " + std::to_string(data.listInfo.size()) +
                            " of \"listInfo\" is malformed");
            }
            info.message = message != entry.end() ? message->get<std::string>() : std::string();
            info.time = time->get<float>();
            // An absent type means seconds. Unknown numbers are kept as they are and reach the
            // default case of GetTimeSpan.
            info.timeType =
                static_cast<NotificationTimeType>(type != entry.end() ? type->get<std::int32_t>() : 0);
            data.listInfo.push_back(std::move(info));
        }
    }
    return data;
}

std::string NotificationData::RandomMessage() const {
    if (listMgs.empty()) {
        return {};
    }
    return listMgs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(listMgs.size())))];
}

std::string NotificationData::GetMessage(int id) const {
    // at() throws std::out_of_range for a bad id, including a negative one, which turns into a
    // huge index.
    const std::string& own = listInfo.at(static_cast<std::size_t>(id)).message;
    // With an empty pool as well, the result is an empty string.
    return own.empty() ? RandomMessage() : own;
}

std::chrono::duration<double> NotificationData::GetTimeSpan(int id) const {
    const NotificationInfo& info = listInfo.at(static_cast<std::size_t>(id));
    const double time = info.time;
    switch (info.timeType) {
        case NotificationTimeType::Second:
            return std::chrono::duration<double>(time);
        case NotificationTimeType::Hour:
            // For example, 1.5 hours gives 5400 seconds, and 2 days in the default case gives
            // 172800.
            return std::chrono::duration<double>(time * 3600.0);
        default:
            return std::chrono::duration<double>(time * 86400.0);
    }
}

}  // namespace OrlixModules
