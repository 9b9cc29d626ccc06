// The A/B-test service: validates and registers each test, assigns a variant once per install and
// answers the assigned values.
#pragma once

#include <functional>
#include <string>

#include "services/ABTestConfig.h"

namespace Orlix {

class IAnalyticABTestService {
public:
    virtual ~IAnalyticABTestService() = default;

    // Validates, registers and, when due, assigns; actionLog gets the assigned variant's name.
    // Answers false when the configuration is invalid (the test is then not registered).
    virtual bool SetUpTest(const ABTestConfig& config, int versionCode, bool isNewInstall,
                           std::function<void(const std::string&)> actionLog) = 0;
    virtual bool IsActive(const std::string& key) = 0;
    // The plain store holds the key, registered or not.
    virtual bool HasValue(const std::string& key) = 0;
    virtual int GetValue(const std::string& key, int defaultValue) = 0;
    // The registered configuration, or nullptr.
    virtual const ABTestConfig* GetConfig(const std::string& key) = 0;
    // Why the last refused SetUpTest refused its configuration ("" when none was refused).
    virtual std::string LastProblem() const { return {}; }
};

}  // namespace Orlix
