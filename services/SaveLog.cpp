/*
 * Collects log messages in one process-wide list: the hook stamps each message with a type number
 * and the local time and passes it to AddLog. Adding, copying and clearing all take the same
 * mutex.
 */
#include "services/SaveLog.h"

#include <ctime>
#include <mutex>

#include "platform/Log.h"

namespace Orlix {

namespace {

// A function-local static is built on first use, so logging works even during the start-up of
// other static objects.
std::mutex& ListMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<SaveLog::Logs>& List() {
    static std::vector<SaveLog::Logs> list;
    return list;
}

std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Translates the platform's levels to the numbers stored in Logs::type; plain messages fall
// through to 3.
int LogType(platform::LogLevel level) {
    switch (level) {
        case platform::LogLevel::Error:
            return 0;
        case platform::LogLevel::Warning:
            return 2;
        case platform::LogLevel::Log:
            break;
    }
    return 3;
}

}  // namespace

void SaveLog::AddLog(Logs entry) {
    // The mutex is not recursive: logging while holding it would come back here through the hook
    // and deadlock.
    std::lock_guard lock(ListMutex());
    List().push_back(std::move(entry));
}

std::vector<SaveLog::Logs> SaveLog::GetLog() {
    std::lock_guard lock(ListMutex());
    return List();
}

void SaveLog::HookLog() {
    static std::once_flag hooked;
    std::call_once(hooked, [] {
        platform::AddLogHook([](platform::LogLevel level, const std::string& message) {
            AddLog(Logs{message, "", LogType(level), LocalTimeText()});
        });
    });
}

void SaveLog::Clear() {
    std::lock_guard lock(ListMutex());
    List().clear();
}

}  // namespace Orlix
