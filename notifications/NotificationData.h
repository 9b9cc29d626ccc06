// A designer list of reminders: each one's delay and message, and a pool of messages for reminders
// without their own.
//
// Assets are named ("NotificationData", "NotificationDataFrench", ...) and read from
// assets/l10n/notifications/<name>.json: {"listMgs": [text...], "listInfo": [{"message": text,
// "time": number, "timeType": 0 second | 1 hour | 2 day}]}. A timeType outside the three counts as
// days.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace OrlixModules {

enum class NotificationTimeType : std::int32_t { Second = 0, Hour = 1, Day = 2 };

struct NotificationInfo {
    std::string message;  // empty: one drawn from the pool
    float time = 0.0f;
    NotificationTimeType timeType = NotificationTimeType::Second;
};

class NotificationData {
public:
    std::vector<std::string> listMgs;
    std::vector<NotificationInfo> listInfo;

    // The asset of that name, or an error naming the file and the field when it is missing or
    // malformed.
    static platform::Result<NotificationData> Load(const std::string& name);

    // One of listMgs drawn uniformly with the engine's shared random source; empty for an empty pool.
    std::string RandomMessage() const;
    // Entry id's message, or a random one from the pool when it has none.
    std::string GetMessage(int id) const;
    // Entry id's delay: time seconds, hours or days by its timeType.
    std::chrono::duration<double> GetTimeSpan(int id) const;
};

}  // namespace OrlixModules
