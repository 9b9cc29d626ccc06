#include "app/cli/CliCommand.h"

#include <iostream>

namespace cli {

std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> commands;
    return commands;
}

Registration::Registration(const std::string& name, Command command) {
    Commands().emplace(name, std::move(command));
}

int PrintUsage() {
    std::cerr << "usage: orlix-pour-cli COMMAND [options]\ncommands:\n";
    for (const auto& [name, command] : Commands()) {
        std::cerr << "  " << command.usage << "\n";
    }
    return 2;
}

}  // namespace cli
