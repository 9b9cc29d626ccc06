// The command table of orlix-pour-cli: each command file registers itself here.
//
// A command receives its own arguments (without the command name) and returns
// the process exit code: 0 success, 1 bad data, 2 bad arguments (after printing
// a usage line to stderr).
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Orlix::cli {

struct Command {
    std::string usage;  // one line: "deal --seed S --colors C --size N [--raw]"
    std::function<int(const std::vector<std::string>& args)> run;
};

// Commands by name, filled by static Registration objects before main runs.
std::map<std::string, Command>& Commands();

struct Registration {
    Registration(const std::string& name, Command command);
};

// Prints the usage of every command (to stderr unless told otherwise) and returns 2.
int PrintUsage(std::FILE* to = stderr);

}  // namespace Orlix::cli
