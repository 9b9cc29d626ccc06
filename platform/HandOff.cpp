/*
 * Checks an address, builds an argument vector and passes it to the current launcher. A true
 * result means that the tool started, not that it succeeded: its exit is awaited on a separate
 * thread and shows up only in the log.
 */
#include "platform/HandOff.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace platform {

namespace {

// Borrowed: whoever installs a launcher must keep it alive until it is replaced. Null selects the
// built-in one.
std::atomic<IProcessLauncher*> g_launcher{nullptr};

bool HasUnsafeCharacter(const std::string& text, const char* extra) {
    // Unsigned, so bytes from 0x80 up are not taken for control characters. The first test catches
    // spaces and NUL; strchr would otherwise match NUL against the terminator of `extra`.
    for (unsigned char c : text) {
        if (c < 0x21 || c == 0x7f || std::strchr(extra, c) != nullptr) {
            return true;
        }
    }
    return false;
}

bool Run(const std::vector<std::string>& argv) {
    if (const auto started = ProcessLauncher().Launch(argv); !started) {
        LogError(argv.front() + " could not be started: " + started.error());
        return false;
    }
    return true;
}

}  // namespace

Result<void> SpawnProcessLauncher::Launch(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return Fail("no program");
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        // The pointers borrow the strings in argv, which outlive the call; the cast only satisfies
        // the C signature.
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (result != 0) {
        // posix_spawnp returns the error number instead of setting errno.
        return Fail(std::strerror(result));
    }
    // Waiting keeps the finished child from staying a zombie, and the thread keeps the caller from
    // blocking. The program name is copied because argv may be gone by then.
    std::thread([pid, program = argv.front()] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            // A tool ended by a signal has no exit status and is logged as -1.
            LogError(program + " failed (exit status " +
                     std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
        }
    }).detach();
    return Ok();
}

IProcessLauncher& ProcessLauncher() {
    static SpawnProcessLauncher spawn;
    IProcessLauncher* installed = g_launcher.load();
    return installed != nullptr ? *installed : spawn;
}

void SetProcessLauncher(IProcessLauncher* launcher) {
    g_launcher.store(launcher);
}

bool IsHttpsAddress(const std::string& url) {
    static constexpr std::string_view kScheme = "https://";
    return url.size() > kScheme.size() && url.compare(0, kScheme.size(), kScheme) == 0 &&
           url[kScheme.size()] != '/' && !HasUnsafeCharacter(url, "\"'<>\\`");
}

// "a@b" passes; "@b", "a@" and "a@b@c" do not. A leading '-' could be taken for an option by the
// mail tool.
bool IsMailAddress(const std::string& address) {
    const std::size_t at = address.find('@');
    return at != std::string::npos && at > 0 && at + 1 < address.size() &&
           address.find('@', at + 1) == std::string::npos && address.front() != '-' &&
           !HasUnsafeCharacter(address, "<>,;?&\"'\\`");
}

bool OpenUrl(const std::string& url) {
    if (!IsHttpsAddress(url)) {
        LogError("refused to open an address that is not https: in the browser");
        return false;
    }
    return Run({"xdg-open", url});
}

bool ComposeMail(const std::string& address, const std::string& subject, const std::string& body,
                 const std::string& attachment) {
    if (!IsMailAddress(address)) {
        LogError("refused to write to an address that is not a plain e-mail address");
        return false;
    }
    // Subject and body are whole arguments of their own, so their spaces and quotes need no
    // escaping.
    std::vector<std::string> argv{"xdg-email", "--utf8", "--subject", subject, "--body", body};
    if (!attachment.empty()) {
        argv.insert(argv.end(), {"--attach", attachment});
    }
    argv.push_back(address);
    return Run(argv);
}

}  // namespace platform
