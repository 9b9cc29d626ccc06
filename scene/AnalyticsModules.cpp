/*
 * Stores in the modules the factories that later build the retention, Facebook, Firebase and
 * Adjust analytics objects; none of them is built while installing. Each factory hands ownership
 * to its caller, and the Adjust one also looks at the hub when it runs, to pick the platform.
 */
#include "scene/AnalyticsModules.h"

#include <memory>
#include <utility>

#include "analytics/AdjustAnalyticModule.h"
#include "analytics/FBAnalyticEvent.h"
#include "analytics/FirebaseAnalyticModule.h"
#include "analytics/RetentionModule.h"
#include "services/ServiceModules.h"
#include "services/ServicesConfig.h"
#include "services/ServicesController.h"

namespace Orlix::scene {

void InstallAnalyticsModules(ServiceModules& modules, ServicesController& hub) {
    modules.retention = [](Orlix::IDataService& plain, ITimeServer& time) {
        return std::make_unique<RetentionModule>(plain, time);
    };
    modules.facebookAnalytic = [] { return std::make_unique<FBAnalyticEvent>(); };
    modules.firebaseAnalytic = [](ISetUpSdkService& firebase, std::vector<std::string> ignored) {
        return std::make_unique<FirebaseAnalyticModule>(firebase, std::move(ignored));
    };
    // The hub calls its factories itself, so it is alive whenever this one runs.
    modules.adjustAnalytic = [&hub](AdjustModuleSetUp setUp) {
        // Read when the factory runs, not at installation, so a configuration set in between
        // counts. With none set, isAndroid is true.
        const bool isAndroid = !(hub.servicesConfig && hub.servicesConfig->IsIOS());
        auto module = std::make_unique<AdjustAnalyticModule>(setUp.androidID, setUp.iosID, isAndroid);
        module->DictEvent = std::move(setUp.dictEvent);
        module->SetListEventRev(std::move(setUp.listEventRev));
        return module;
    };
}

}  // namespace Orlix::scene
