/*
 * Filters messages by one process-wide minimum level, writes them to stderr through spdlog, then
 * calls the subscribed hooks on the logging thread. Write copies the hook list under the lock and
 * calls each hook outside it, counting calls in progress. RemoveLogHook relies on those counts to
 * wait until other threads have left the hook.
 */
#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// SetDeveloperLogging and SetMinimumLevel both store here, so the later call wins.
std::atomic<int> g_minimum{static_cast<int>(LogLevel::Warning)};

// A subscriber and the number of calls of it in progress, on any thread.
struct HookEntry {
    LogHook hook;
    int calls = 0;         // guarded by Hooks::mutex
    bool removed = false;  // guarded by Hooks::mutex; a removed hook is never called again
};

// Hooks are called outside the lock (a hook may log); RemoveLogHook waits on `idle` until the
// removed hook's calls on other threads have returned.
struct Hooks {
    std::mutex mutex;
    std::condition_variable idle;
    std::map<int, std::shared_ptr<HookEntry>> hooks;
    int nextId = 1;
};

// The hooks this thread is inside, so that a hook removing itself does not wait for its own call.
thread_local std::vector<const HookEntry*> t_RunningHooks;

Hooks& HookTable() {
    static Hooks hooks;
    return hooks;
}

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("orlix", sink);
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return *logger;
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
    if (static_cast<int>(level) < g_minimum.load(std::memory_order_relaxed)) {
        return;
    }
    switch (level) {
        case LogLevel::Log:
            Logger().info("{}", message);
            break;
        case LogLevel::Warning:
            Logger().warn("{}", message);
            break;
        case LogLevel::Error:
            Logger().error("{}", message);
            break;
    }
    auto& table = HookTable();
    std::vector<std::shared_ptr<HookEntry>> entries;
    {
        std::lock_guard lock(table.mutex);
        for (const auto& [id, entry] : table.hooks) {
            // Copying the shared pointers keeps each entry alive even if its hook is removed
            // during the loop.
            entries.push_back(entry);
        }
    }
    const std::string text(message);
    for (const auto& entry : entries) {
        {
            std::lock_guard lock(table.mutex);
            // The hook may have been removed since the copy. Checking and counting under one lock
            // means RemoveLogHook either stops this call or sees it in the count.
            if (entry->removed) {
                continue;
            }
            ++entry->calls;
        }
        // Ends the call's count even when the hook throws.
        struct CallEnd {
            Hooks& table;
            HookEntry& entry;
            ~CallEnd() {
                // Calls on one thread nest, so the last element is this call's own entry.
                t_RunningHooks.pop_back();
                std::lock_guard lock(table.mutex);
                --entry.calls;
                // Wakes every waiter, since several threads may be removing different hooks and
                // each checks its own entry.
                table.idle.notify_all();
            }
        };
        t_RunningHooks.push_back(entry.get());
        const CallEnd end{table, *entry};
        entry->hook(level, text);
    }
}

void Log(std::string_view message) {
    Write(LogLevel::Log, message);
}
void LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void SetDeveloperLogging(bool enabled) {
    g_minimum.store(static_cast<int>(enabled ? LogLevel::Log : LogLevel::Warning), std::memory_order_relaxed);
}

bool IsDeveloperLogging() {
    // Also true after SetMinimumLevel(LogLevel::Log), as only the stored level is compared.
    return g_minimum.load(std::memory_order_relaxed) == static_cast<int>(LogLevel::Log);
}

void SetMinimumLevel(LogLevel level) {
    g_minimum.store(static_cast<int>(level), std::memory_order_relaxed);
}

LogLevel MinimumLevel() {
    return static_cast<LogLevel>(g_minimum.load(std::memory_order_relaxed));
}

bool ParseLogLevel(std::string_view text, LogLevel& out) {
    if (text == "log") {
        out = LogLevel::Log;
    } else if (text == "warning") {
        out = LogLevel::Warning;
    } else if (text == "error") {
        out = LogLevel::Error;
    } else {
        return false;
    }
    return true;
}

int AddLogHook(LogHook hook) {
    auto& table = HookTable();
    std::lock_guard lock(table.mutex);
    const int id = table.nextId++;
    auto entry = std::make_shared<HookEntry>();
    entry->hook = std::move(hook);
    table.hooks.emplace(id, std::move(entry));
    return id;
}

void RemoveLogHook(int id) {
    auto& table = HookTable();
    std::unique_lock lock(table.mutex);
    auto it = table.hooks.find(id);
    if (it == table.hooks.end()) {
        return;
    }
    // Keeps the entry alive for the wait below after the table has dropped it.
    const std::shared_ptr<HookEntry> entry = it->second;
    table.hooks.erase(it);
    entry->removed = true;
    // A hook removing itself must not wait for its own call. With one call here and one on another
    // thread, calls is 2 and ownCalls is 1, so the wait ends when the other call returns. Nested
    // calls on this thread are each counted.
    const auto ownCalls = std::count(t_RunningHooks.begin(), t_RunningHooks.end(), entry.get());
    table.idle.wait(lock, [&] { return entry->calls == ownCalls; });
}

}  // namespace platform
