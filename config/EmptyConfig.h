// A one-field designer record whose value the data controller logs at start (shows which asset build is in
// use).
#pragma once

struct EmptyConfig {
    int configData = 0;

    bool operator==(const EmptyConfig&) const = default;
};
