/*
 * Registers a one-shot timer by running systemctl and then systemd-run as child processes.
 * RegisterUserTimer checks the request before it starts anything, stops the old timer of that
 * name, and passes on the words built by UserTimerArguments. RunProgram waits for its child, so
 * registering blocks the calling thread through both runs.
 */
#include "platform/UserTimer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace platform {

namespace {

// The name is joined into "--unit=" and "<name>.timer", so dots, slashes and spaces are refused,
// as is an empty name.
bool IsUnitName(const std::string& name) {
    return !name.empty() && name.size() <= 200 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

}  // namespace

std::vector<std::string> UserTimerArguments(const UserTimerRequest& request) {
    // A delay of 90 becomes "--on-active=90s". AccuracySec narrows systemd's default window of a
    // minute, and --collect unloads the unit even after a failure, which frees its name. The "--"
    // ends systemd-run's own options, so later words starting with '-' reach the program.
    std::vector<std::string> args = {"--user",
                                     "--quiet",
                                     "--collect",
                                     "--unit=" + request.unitName,
                                     "--on-active=" + std::to_string(request.delaySeconds) + "s",
                                     "--timer-property=AccuracySec=1s",
                                     "--",
                                     request.program.string()};
    args.insert(args.end(), request.arguments.begin(), request.arguments.end());
    return args;
}

std::filesystem::path SiblingProgram(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the bare name comes back. RunProgram can still look that up on
    // PATH, but RegisterUserTimer rejects it as not absolute.
    return ec ? std::filesystem::path(name) : self.parent_path() / name;
}

Result<int> RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must be complete here and stay unchanged
    // until posix_spawnp returns.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so rc is read here and not errno.
    if (rc != 0) {
        return Fail("cannot start " + program + ": " + std::strerror(rc));
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return Fail("lost " + program + ": " + std::strerror(errno));
        }
    }
    // An exit code is passed on as it is. A child killed by signal 9 gives 128 + 9 = 137, as
    // shells report it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

Result<void> RegisterUserTimer(const UserTimerRequest& request) {
    if (!IsUnitName(request.unitName)) {
        return Fail("bad timer name '" + request.unitName + "'");
    }
    if (request.delaySeconds < 1) {
        return Fail("a timer needs a delay of at least one second");
    }
    if (!request.program.is_absolute()) {
        return Fail("the timer's program must be an absolute path");
    }
    // No earlier timer is the usual case, so how the stop went does not matter.
    (void)RunProgram("systemctl", {"--user", "stop", request.unitName + ".timer"});
    // The stop above has to come first, since systemd-run refuses a unit name still in use.
    const auto status = RunProgram("systemd-run", UserTimerArguments(request));
    if (!status) {
        return Fail(status.error());
    }
    // A failed Result means the program never ran or was lost; a nonzero value means it ran and
    // said no.
    if (*status != 0) {
        return Fail("systemd-run refused the timer (exit " + std::to_string(*status) + ")");
    }
    return Ok();
}

}  // namespace platform
