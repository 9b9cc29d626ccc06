// Entry point of orlix-pour-cli, the designers' and tests' tool: dispatches to a registered command.
//
// Two programs share this entry point. orlix-pour-cli holds only the light commands (deal, level,
// solve, solve-times) and hands anything else, with the same arguments, to orlix-pour-cli-full in its
// own folder, which holds every command (ORLIX_CLI_FULL).
//
// Exit codes: those of the command; --help (or -h, or "help") prints the commands and exits 0; no
// command or an unknown one prints them on stderr and exits 2; a command that stops on an unexpected
// error prints it as one line and exits 1, as does a hand-over to a missing orlix-pour-cli-full.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/cli/CliCommand.h"

#ifndef ORLIX_CLI_FULL
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>
#endif

namespace Orlix {

namespace {

#ifndef ORLIX_CLI_FULL
// Replaces this process with orlix-pour-cli-full from this program's own folder; returns only when
// that fails, after saying why.
int HandOver(char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "orlix-pour-cli: cannot find its own folder: %s\n", error.message().c_str());
        return 1;
    }
    const std::string full = (self.parent_path() / "orlix-pour-cli-full").string();
    ::execv(full.c_str(), argv);
    std::fprintf(stderr, "orlix-pour-cli: cannot start %s: %s\n", full.c_str(), std::strerror(errno));
    return 1;
}
#endif

int Run(int argc, char** argv) {
#ifndef ORLIX_CLI_FULL
    if (argc < 2 || cli::Commands().find(argv[1]) == cli::Commands().end()) {
        return HandOver(argv);
    }
#endif
    if (argc < 2) {
        return cli::PrintUsage();
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        cli::PrintUsage(stdout);
        return 0;
    }
    auto it = cli::Commands().find(name);
    if (it == cli::Commands().end()) {
        std::fprintf(stderr, "orlix-pour-cli: unknown command '%s'\n", name.c_str());
        return cli::PrintUsage();
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    return it->second.run(args);
}

}  // namespace

}  // namespace Orlix

int main(int argc, char** argv) {
    try {
        return Orlix::Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orlix-pour-cli: stopped on an unexpected error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "orlix-pour-cli: stopped on an unexpected error\n");
    }
    return 1;
}
