// A one-field designer record whose value the data controller logs at start (shows which asset build is in
// use).
#pragma once

namespace Orlix {

struct EmptyConfig {
    int configData = 0;

    bool operator==(const EmptyConfig&) const = default;
};

}  // namespace Orlix
