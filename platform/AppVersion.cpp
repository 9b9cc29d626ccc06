/*
 * Hands out the build's version string as one shared constant, created on first use.
 */
#include "platform/AppVersion.h"

#ifndef ORLIX_VERSION
#error "ORLIX_VERSION is set by the build from the project version"
#endif

namespace platform {

const std::string& AppVersion() {
    static const std::string version = ORLIX_VERSION;
    return version;
}

}  // namespace platform
