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

template <>
struct platform::JsonRecord<ABTestConfig> {
    static constexpr auto fields = std::tuple{JsonField{"KeyName", &ABTestConfig::KeyName},
                                              JsonField{"IsActive", &ABTestConfig::IsActive},
                                              JsonField{"IsOnlyNewInstall", &ABTestConfig::IsOnlyNewInstall},
                                              JsonField{"IsOverride", &ABTestConfig::IsOverride},
                                              JsonField{"ListEventsAB", &ABTestConfig::ListEventsAB},
                                              JsonField{"ListRandomRatio", &ABTestConfig::ListRandomRatio},
                                              JsonField{"DefaultValue", &ABTestConfig::DefaultValue},
                                              JsonField{"IsForceValue", &ABTestConfig::IsForceValue},
                                              JsonField{"ForceValue", &ABTestConfig::ForceValue}};
};
