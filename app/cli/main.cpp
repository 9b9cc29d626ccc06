// Entry point of orlix-pour-cli, the designers' and tests' tool: dispatches to a registered command.
//
// Exit codes: those of the command; --help (or -h, or "help") prints the commands and exits 0; no
// command or an unknown one prints them on stderr and exits 2; a command that stops on an unexpected
// error prints it as one line and exits 1.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/cli/CliCommand.h"

namespace Orlix {

namespace {

int Run(int argc, char** argv) {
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
