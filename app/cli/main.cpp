// Entry point of orlix-pour-cli, the designers' and tests' tool: dispatches to a registered command.
// A command that stops on an unexpected error prints it as one line and exits 1.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/cli/CliCommand.h"

namespace {

int Run(int argc, char** argv) {
    if (argc < 2) {
        return cli::PrintUsage();
    }
    auto it = cli::Commands().find(argv[1]);
    if (it == cli::Commands().end()) {
        return cli::PrintUsage();
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    return it->second.run(args);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orlix-pour-cli: stopped on an unexpected error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "orlix-pour-cli: stopped on an unexpected error\n");
    }
    return 1;
}
