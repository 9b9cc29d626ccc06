#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <map>
#include <mutex>

namespace platform {
namespace {

std::atomic<int> g_minimum{static_cast<int>(LogLevel::Warning)};
// Set while a level given with SetMinimumLevel holds.
std::atomic<bool> g_pinned{false};

struct Hooks {
    std::mutex mutex;
    std::map<int, LogHook> hooks;
    int nextId = 1;
};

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
    std::vector<LogHook> hooks;
    {
        auto& table = HookTable();
        std::lock_guard lock(table.mutex);
        for (const auto& [id, hook] : table.hooks) {
            hooks.push_back(hook);
        }
    }
    const std::string text(message);
    for (const auto& hook : hooks) {
        hook(level, text);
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
    if (g_pinned.load(std::memory_order_relaxed)) {
        return;
    }
    g_minimum.store(static_cast<int>(enabled ? LogLevel::Log : LogLevel::Warning), std::memory_order_relaxed);
}

bool IsDeveloperLogging() {
    return g_minimum.load(std::memory_order_relaxed) == static_cast<int>(LogLevel::Log);
}

void SetMinimumLevel(LogLevel level) {
    g_pinned.store(true, std::memory_order_relaxed);
    g_minimum.store(static_cast<int>(level), std::memory_order_relaxed);
}

void ClearMinimumLevel() {
    g_pinned.store(false, std::memory_order_relaxed);
    g_minimum.store(static_cast<int>(LogLevel::Warning), std::memory_order_relaxed);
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
    table.hooks.emplace(id, std::move(hook));
    return id;
}

void RemoveLogHook(int id) {
    auto& table = HookTable();
    std::lock_guard lock(table.mutex);
    table.hooks.erase(id);
}

}  // namespace platform
