// The game's log: three levels written through spdlog, and handed to subscribers (the log hook).
//
// Outside developer mode only warnings and errors are written and handed on; the developer
// switch lets every level through. Safe to call from any thread; hooks run on the calling
// thread, so a hook that touches game state must post to the main-thread queue.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Log = 0, Warning = 1, Error = 2 };

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Developer switch: true lets plain log lines through as well.
void SetDeveloperLogging(bool enabled);
bool IsDeveloperLogging();

// Lowest level written (overrides the developer switch when set from the command line).
void SetMinimumLevel(LogLevel level);
LogLevel MinimumLevel();

// Parses "log", "warning" or "error"; false for anything else.
bool ParseLogLevel(std::string_view text, LogLevel& out);

using LogHook = std::function<void(LogLevel, const std::string&)>;
// Adds a subscriber and returns its id for RemoveLogHook. Hooks may be called from any thread
// that logs, and may log themselves.
int AddLogHook(LogHook hook);
// Once this returns, the hook is not running on any other thread and is never called again (a
// hook may remove itself; its own call then goes on to its end).
void RemoveLogHook(int id);

}  // namespace platform
