// Hands a command to the user's systemd manager to run once after a delay (a transient user timer
// made with `systemd-run --user`), so that something happens while the game is closed.
//
// Programs are started with posix_spawnp and a fixed argument vector, never through a shell; the
// command's own words are passed as separate arguments and must be absolute paths or plain words.
// One timer per unit name: registering again replaces the earlier one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace platform {

struct UserTimerRequest {
    std::string unitName;           // letters, digits, '-' and '_' only
    long long delaySeconds = 0;     // at least 1
    std::filesystem::path program;  // absolute
    std::vector<std::string> arguments;
};

// The argument vector given to systemd-run for `request` (without the program name "systemd-run").
std::vector<std::string> UserTimerArguments(const UserTimerRequest& request);

// Stops an earlier timer of the same unit name and registers this one. Fails with the reason when the
// request is malformed, systemd-run cannot be started or it refused.
Result<void> RegisterUserTimer(const UserTimerRequest& request);

// A program installed beside the running one (same folder as /proc/self/exe).
std::filesystem::path SiblingProgram(const std::string& name);

// Runs `program` (looked up on PATH) with `arguments` and waits for it; its exit status, or why it
// could not be started or waited for. Its output goes to /dev/null.
Result<int> RunProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace platform
