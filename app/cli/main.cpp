// Entry point of orlix-pour-cli, the designers' and tests' tool: dispatches to a registered command.
#include <string>
#include <vector>

#include "app/cli/CliCommand.h"

int main(int argc, char** argv) {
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
