// The app's version string (the project version of the build), as stored in the player record.
#pragma once

#include <string>

namespace platform {

// "0.1.0" style: major, minor and patch in decimal.
const std::string& AppVersion();

// What tells this build of the running program from any other: its GNU build id in hex, or, for a
// program linked without one, the size and modification time of its file.
const std::string& ProgramBuildId();

}  // namespace platform
