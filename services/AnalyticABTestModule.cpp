/*
 * Registers A/B tests, draws a weighted variant for each eligible one and stores it through m_Data
 * under the test's key. SetUpTest validates a config, keeps it in m_Configs and assigns a value
 * only if none is stored yet. GetValue, IsActive and GetConfig depend on that registration, so
 * SetUpTest has to come first; HasValue asks the stored data alone.
 */
#include "services/AnalyticABTestModule.h"

#include <set>

#include "engine/math/Random.h"
#include "platform/Log.h"
#include "player/IDataService.h"

namespace Orlix {

namespace {

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

// Gathers the faults it finds, joined by "; " in m_LastProblem, rather than stopping at the first.
// The duplicate check looks in m_Configs, so this must run before the config is stored there.
bool AnalyticABTestModule::Validate(const ABTestConfig& config) {
    bool isValid = true;
    m_LastProblem.clear();
    auto Fault = [this](const std::string& message) {
        platform::LogError("AB " + message);
        m_LastProblem += (m_LastProblem.empty() ? "" : "; ") + message;
    };
    const std::string& key = config.KeyName;
    if (IsBlank(key)) {
        Fault("Key name is empty");
        isValid = false;
    }
    if (m_Configs.contains(key)) {
        Fault("Duplicate key name");
        isValid = false;
    }
    std::set<std::string> names;
    for (const std::string& name : config.ListEventsAB) {
        if (IsBlank(name)) {
            Fault("event name is empty:" + key);
            isValid = false;
        } else if (!names.insert(name).second) {
            Fault("Duplicate event name:" + key);
            isValid = false;
        }
    }
    if (config.ListEventsAB.size() != config.ListRandomRatio.size()) {
        Fault("Event array and ratio array are not same size:" + key);
        isValid = false;
    }
    // Returns early because the zero-sum check below would report the same fault a second time.
    if (config.ListRandomRatio.empty()) {
        Fault("Sum ratio = 0:" + key);
        return false;
    }
    long long sum = 0;
    for (std::size_t i = 0; i < config.ListRandomRatio.size(); ++i) {
        const int weight = config.ListRandomRatio[i];
        if (weight == 0) {
            // A size mismatch doesn't end the validation, so a weight may have no event name at
            // its index.
            const std::string name = i < config.ListEventsAB.size() ? config.ListEventsAB[i] : "";
            platform::LogWarning("AB ratio = 0: " + key + "," + name + " (warning)");
        }
        sum += weight;
    }
    if (sum == 0) {
        Fault("Sum ratio = 0:" + key);
        isValid = false;
    }
    return isValid;
}

bool AnalyticABTestModule::SetUpTest(const ABTestConfig& config, int versionCode, bool isNewInstall,
                                     std::function<void(const std::string&)> actionLog) {
    if (!Validate(config)) {
        return false;
    }
    const std::string& key = config.KeyName;
    m_Configs[key] = config;
    const std::string versionKey = "Ver" + key;
    if (config.IsOverride && m_Data.HasKey(versionKey)) {
        // The version an override would compare against; assignment goes on as for any test.
        (void)m_Data.GetInt(versionKey, 0);
    }
    const int count = static_cast<int>(config.ListEventsAB.size());
    // The config is already registered here, so a test that gets no assignment still returns true.
    // A stored value is kept, which holds an install to its variant across starts.
    if (!config.IsActive || count == 0 || (config.IsOnlyNewInstall && !isNewInstall) || m_Data.HasKey(key)) {
        return true;
    }
    const int index = GetRandomIndexByRatioList(config.ListRandomRatio, count);
    const int value = config.IsForceValue ? config.ForceValue : index % count;
    m_Data.SetInt(key, value);
    m_Data.SetInt(versionKey, versionCode);
    if (actionLog && value >= 0 && value < count) {
        actionLog(config.ListEventsAB[value]);
    } else if (actionLog) {
        // A forced value outside the variants has no name to report.
        platform::LogError("AB " + key + ": forced value " + std::to_string(value) + " names no variant");
    }
    platform::Log("AB Test: " + key);
    platform::Log("AB Value: " + std::to_string(value));
    return true;
}

bool AnalyticABTestModule::IsActive(const std::string& key) {
    const auto it = m_Configs.find(key);
    return it != m_Configs.end() && it->second.IsActive;
}

bool AnalyticABTestModule::HasValue(const std::string& key) {
    return m_Data.HasKey(key);
}

int AnalyticABTestModule::GetValue(const std::string& key, int defaultValue) {
    const auto it = m_Configs.find(key);
    if (it == m_Configs.end()) {
        return defaultValue;
    }
    const ABTestConfig& config = it->second;
    if (config.IsForceValue) {
        // The forced value wins over a stored one and is returned as it is, without the modulo
        // below.
        return config.ForceValue;
    }
    const int value = m_Data.GetInt(key, config.DefaultValue);
    const int count = static_cast<int>(config.ListEventsAB.size());
    // A stored 5 with three variants gives 2; a negative value, such as a default of -1, passes
    // through unchanged.
    return value >= 0 && count > 0 ? value % count : value;
}

const ABTestConfig* AnalyticABTestModule::GetConfig(const std::string& key) {
    const auto it = m_Configs.find(key);
    return it != m_Configs.end() ? &it->second : nullptr;
}

// Picks the first index whose running total reaches a random point r. With weights {1, 0, 3} the
// sum is 4: r = 0.5 gives index 0, and r = 2.5 gives index 2.
int AnalyticABTestModule::GetRandomIndexByRatioList(const std::vector<int>& ratio, int itemLength) {
    if (!ratio.empty()) {
        float sum = 0.0f;
        for (int weight : ratio) {
            sum += static_cast<float>(weight);
        }
        const float r = engine::Random::Range(0.0f, sum);
        float total = 0.0f;
        for (std::size_t i = 0; i < ratio.size(); ++i) {
            // Without this skip, r = 0 would select a leading variant of weight 0, since a total
            // of 0 already reaches it.
            if (ratio[i] <= 0) {
                continue;
            }
            total += static_cast<float>(ratio[i]);
            if (total >= r) {
                return static_cast<int>(i);
            }
        }
    }
    // Reached when the list is empty or no running total gets to r; the weights then play no part.
    return itemLength > 0 ? engine::Random::Range(0, itemLength) : 0;
}

}  // namespace Orlix
