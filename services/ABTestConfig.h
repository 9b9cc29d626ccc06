// One A/B test as the designer configures it in assets/config/services.json.
//
// Variant v is ListEventsAB[v], drawn with the relative weight ListRandomRatio[v]. Variant names have
// the form key + "_v" + number; the third "_"-separated part without its first character is the
// variant's version number.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "platform/JsonRecord.h"

namespace Orlix {

struct ABTestConfig {
    std::string KeyName;
    // New assignments are made only for active tests (switched by version at start).
    bool IsActive = false;
    bool IsOnlyNewInstall = false;
    // Read but without effect: the stored version code is looked at, assignment goes on as usual.
    bool IsOverride = false;
    std::vector<std::string> ListEventsAB;
    std::vector<int> ListRandomRatio;
    // Read when no assignment is stored.
    int DefaultValue = 0;
    bool IsForceValue = false;
    int ForceValue = 0;
};

}  // namespace Orlix

template <>
struct platform::JsonRecord<Orlix::ABTestConfig> {
    static constexpr auto fields =
        std::tuple{JsonField{"KeyName", &Orlix::ABTestConfig::KeyName},
                   JsonField{"IsActive", &Orlix::ABTestConfig::IsActive},
                   JsonField{"IsOnlyNewInstall", &Orlix::ABTestConfig::IsOnlyNewInstall},
                   JsonField{"IsOverride", &Orlix::ABTestConfig::IsOverride},
                   JsonField{"ListEventsAB", &Orlix::ABTestConfig::ListEventsAB},
                   JsonField{"ListRandomRatio", &Orlix::ABTestConfig::ListRandomRatio},
                   JsonField{"DefaultValue", &Orlix::ABTestConfig::DefaultValue},
                   JsonField{"IsForceValue", &Orlix::ABTestConfig::IsForceValue},
                   JsonField{"ForceValue", &Orlix::ABTestConfig::ForceValue}};
};
