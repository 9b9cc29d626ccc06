// The product-analytics SDK's set-up, desktop stand-in: the dependency check that must pass before
// the SDK may be used.
#pragma once

#include <functional>
#include <string>

namespace sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther
};

std::string DependencyStatusName(DependencyStatus status);

class ProductAnalyticsSdk {
public:
    // Checks (and would repair) the SDK's dependencies on the stand-ins' thread; the status is
    // continued on the main thread after the configured latency. Fails as sdk.json says.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continueOnMainThread);
};

}  // namespace sdk
