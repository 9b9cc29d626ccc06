/*
 * Holds the command table that Registration objects fill and PrintUsage lists in name order.
 */
#include "app/cli/CliCommand.h"

#include <cstdio>

namespace Orlix::cli {

std::map<std::string, Command>& Commands() {
    // Created on the first call, so registrations work whatever order the source files' statics
    // are initialised in.
    static std::map<std::string, Command> commands;
    return commands;
}

Registration::Registration(const std::string& name, Command command) {
    Commands().emplace(name, std::move(command));
}

int PrintUsage(std::FILE* to) {
    std::fputs("usage: orlix-pour-cli COMMAND [options]\ncommands:\n", to);
    for (const auto& [name, command] : Commands()) {
        std::fprintf(to, "  %s\n", command.usage.c_str());
    }
    return 2;
}

}  // namespace Orlix::cli
