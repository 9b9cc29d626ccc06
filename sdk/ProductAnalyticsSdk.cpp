/*
 * Answers the dependency check with a status taken from the settings. The status is fixed when the
 * check is called, and AnswerLater then carries it to the caller's function after the latency. One
 * table of names serves both directions, from status to text and from the configured text to a
 * status.
 */
#include "sdk/ProductAnalyticsSdk.h"

#include <array>
#include <utility>

#include "sdk/SdkSettings.h"
#include "sdk/SdkWorker.h"

namespace sdk {

namespace {

// A status added to the enum needs a row here and a new array size; without a row its name comes
// out as "UnavailableOther".
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

DependencyStatus StatusNamed(const std::string& name) {
    for (const auto& [status, text] : kNames) {
        // "Available" is not accepted as a failure status, so a check set to fail cannot report
        // success; it falls through to UnavailableOther, as an unknown name does.
        if (name == text && status != DependencyStatus::Available) {
            return status;
        }
    }
    return DependencyStatus::UnavailableOther;
}

}  // namespace

std::string DependencyStatusName(DependencyStatus status) {
    for (const auto& [value, text] : kNames) {
        if (value == status) {
            return text;
        }
    }
    return "UnavailableOther";
}

void ProductAnalyticsSdk::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> continueOnMainThread) {
    const SdkSettings::ProductAnalytics settings = Settings().productAnalytics;
    const DependencyStatus status =
        settings.fail ? StatusNamed(settings.failStatus) : DependencyStatus::Available;
    // Even with zero latency the answer goes through the main-thread queue.
    AnswerLater(settings.latencySeconds, [continueOnMainThread = std::move(continueOnMainThread), status] {
        if (continueOnMainThread) {
            continueOnMainThread(status);
        }
    });
}

}  // namespace sdk
