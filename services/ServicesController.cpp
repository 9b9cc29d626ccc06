#include "services/ServicesController.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "framework/BaseController.h"
#include "framework/ConsentController.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "platform/Log.h"

bool ServicesController::IsActive() const {
    return gameObject() != nullptr && gameObject()->activeSelf();
}

void ServicesController::LocateController() {
    Controllers::Add<ServicesController>(this);
    ConsentController::HubConfig() = [] {
        const ServicesController* services = Controllers::Get<ServicesController>();
        return services != nullptr ? services->servicesConfig.get() : nullptr;
    };
}

void ServicesController::PushEvent(const std::string& eventName, float value, const AnalyticParams& params) {
    ++m_PushedEventCount;
    std::ostringstream line;
    line << "PushEvent: " << eventName << ' ' << value;
    for (const auto& [key, any] : params) {
        line << ' ' << key << '=';
        if (const int* i = std::any_cast<int>(&any)) {
            line << *i;
        } else if (const std::string* s = std::any_cast<std::string>(&any)) {
            line << *s;
        } else {
            line << '?';
        }
    }
    platform::Log(line.str());
}

void ServicesController::SetUserProperty(const std::string& name, const std::string& property) {
    platform::Log("SetUserProperty: " + name + "=" + property);
}

void ServicesController::ShowRewardAds(std::function<void()> close, std::function<void()> skip,
                                       bool isResetInterCD) {
    // Development build: the reward is granted without an advert.
    (void)skip;
    (void)isResetInterCD;
    if (close) {
        close();
    }
}

namespace Orlix {

ServicesController* BaseController::Services() const {
    return Controllers::Get<ServicesController>();
}

}  // namespace Orlix
