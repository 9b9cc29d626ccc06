// Every message written to the game's log since the service hub woke, kept in memory for the support
// mail's log file. Shared by the whole program, without a size limit, not persisted.
//
// The hub installs the log hook; messages may arrive from any thread, so the list is guarded.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "platform/JsonRecord.h"

namespace Orlix {

class SaveLog {
public:
    struct Logs {
        std::string condition;
        std::string stackTrace;
        // 0 error, 1 assert, 2 warning, 3 log, 4 exception.
        int type = 3;
        // Local time in the general format ("2026-12-24 15:04:05").
        std::string dateTime;
    };

    static void AddLog(Logs entry);
    // A copy of the list, oldest first.
    static std::vector<Logs> GetLog();
    // Hooks the game's log once per process; later calls do nothing.
    static void HookLog();
    // Empties the list (tests).
    static void Clear();
};

}  // namespace Orlix

template <>
struct platform::JsonRecord<Orlix::SaveLog::Logs> {
    using T = Orlix::SaveLog::Logs;
    static constexpr auto fields =
        std::tuple{JsonField{"condition", &T::condition}, JsonField{"stackTrace", &T::stackTrace},
                   JsonField{"type", &T::type}, JsonField{"dateTime", &T::dateTime}};
};
