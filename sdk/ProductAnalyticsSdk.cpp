#include "sdk/ProductAnalyticsSdk.h"

#include <utility>

#include "platform/MainThreadQueue.h"

namespace sdk {

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

ProductAnalyticsSdk::ProductAnalyticsSdk(std::filesystem::path file) : m_Log(std::move(file)) {}

void ProductAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    const DependencyStatus answer = m_Answer.load();
    platform::MainThread().Post([this, answer, done = std::move(done)] {
        if (answer == DependencyStatus::Available) {
            m_Ready = true;
        }
        if (done) {
            done(answer);
        }
    });
}

bool ProductAnalyticsSdk::LogEvent(const std::string& name,
                                   const std::vector<AnalyticsParameter>& parameters) {
    if (!IsReady()) {
        return false;
    }
    nlohmann::ordered_json line = MakeSdkLine("event", name);
    line["value"] = nullptr;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        nlohmann::ordered_json value;
        std::visit([&value](const auto& v) { value = v; }, parameter.value);
        if (parameter.name == kParameterValue) {
            line["value"] = std::move(value);
        } else {
            params[parameter.name] = std::move(value);
        }
    }
    line["params"] = std::move(params);
    m_Log.Append(line);
    return true;
}

bool ProductAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    if (!IsReady()) {
        return false;
    }
    nlohmann::ordered_json line = MakeSdkLine("property", name);
    line["value"] = value;
    m_Log.Append(line);
    return true;
}

}  // namespace sdk
