// The A/B-test service over the plain store: each test is validated, registered and, once per install,
// assigned a variant drawn by weight from the engine's shared random source.
//
// Stored per test: KeyName -> the variant, "Ver" + KeyName -> the build's version code at assignment.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/IAnalyticABTestService.h"

namespace Orlix {
class IDataService;

class AnalyticABTestModule final : public IAnalyticABTestService {
public:
    // The store is borrowed and must outlive the module.
    explicit AnalyticABTestModule(Orlix::IDataService& data) : m_Data(data) {}

    // Every fault is logged as an error ("AB ..."); a faulty test answers false and is not registered.
    bool SetUpTest(const ABTestConfig& config, int versionCode, bool isNewInstall,
                   std::function<void(const std::string&)> actionLog) override;
    bool IsActive(const std::string& key) override;
    bool HasValue(const std::string& key) override;
    // Unregistered: defaultValue; forced: ForceValue; otherwise the stored value (or the test's
    // DefaultValue) reduced to the variant count when it is not negative.
    int GetValue(const std::string& key, int defaultValue) override;
    const ABTestConfig* GetConfig(const std::string& key) override;
    // The faults of the last refused configuration, joined with "; ".
    std::string LastProblem() const override { return m_LastProblem; }

    // The first index whose running total of positive weights reaches a uniform draw in [0, sum];
    // a uniform index in [0, itemLength) when none does or there are no weights.
    static int GetRandomIndexByRatioList(const std::vector<int>& ratio, int itemLength);

private:
    // Logs every fault of the configuration; false when any makes it invalid.
    bool Validate(const ABTestConfig& config);

    Orlix::IDataService& m_Data;
    std::map<std::string, ABTestConfig> m_Configs;
    std::string m_LastProblem;
};

}  // namespace Orlix
