// Hand-offs to the desktop: the browser (xdg-open) and the mail composer (xdg-email).
//
// Each starts the tool with posix_spawnp and a fixed argument vector, never through a shell, and only
// for an https: address or a plain e-mail address. A tool that is missing, cannot start or exits with
// a failure is logged as one error line; nothing is ever reported as opened when it did not start.
// The launcher is a seam: tests install their own and see the exact argument vectors.
#pragma once

#include <string>
#include <vector>

#include "platform/Result.h"

namespace platform {

class IProcessLauncher {
public:
    virtual ~IProcessLauncher() = default;
    // Starts argv[0] (looked up on PATH) with argv; fails with the reason when it did not start.
    virtual Result<void> Launch(const std::vector<std::string>& argv) = 0;
};

// posix_spawnp; the child is reaped on a detached thread, which logs a non-zero exit.
class SpawnProcessLauncher final : public IProcessLauncher {
public:
    Result<void> Launch(const std::vector<std::string>& argv) override;
};

// The launcher in use (SpawnProcessLauncher unless one is installed); nullptr restores it.
IProcessLauncher& ProcessLauncher();
void SetProcessLauncher(IProcessLauncher* launcher);

// True for "https://" followed by a host and no white space or quotes.
bool IsHttpsAddress(const std::string& url);
// True for a plain address: one '@', no white space, no leading '-', none of  < > , ; ? & " '.
bool IsMailAddress(const std::string& address);

// xdg-open URL. Refuses anything but an https: address. Answers whether the browser was started.
bool OpenUrl(const std::string& url);
// xdg-email --utf8 --subject S --body B [--attach FILE] ADDRESS. Refuses an address that is not a plain
// e-mail address. Answers whether the composer was started.
bool ComposeMail(const std::string& address, const std::string& subject, const std::string& body,
                 const std::string& attachment);

}  // namespace platform
