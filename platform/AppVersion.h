// The app's version string (the project version of the build), as stored in the player record.
#pragma once

#include <string>

namespace platform {

// "0.1.0" style: major, minor and patch in decimal.
const std::string& AppVersion();

}  // namespace platform
