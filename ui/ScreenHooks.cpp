#include "ui/ScreenHooks.h"

#include "engine/core/GameObject.h"
#include "gameplay/TubeImage.h"
#include "platform/Log.h"

namespace Orlix {

namespace {

ScreenHooks Defaults() {
    ScreenHooks hooks;
    hooks.sendEmail = [] { platform::LogWarning("ScreenHooks: no support mail hand-off bound"); };
    hooks.rateUs = [] { platform::LogWarning("ScreenHooks: no in-app review hand-off bound"); };
    hooks.openPrivacy = [] { platform::LogWarning("ScreenHooks: no privacy page hand-off bound"); };
    hooks.tubeShopIndex = [](int tubeType) { return tubeType; };
    hooks.drawShopItem = [](engine::GameObject* content, int tab, int index) {
        constexpr int kTubeTab = 1;
        TubeImage* tube = content != nullptr ? content->GetComponentInChildren<TubeImage>(true) : nullptr;
        if (tab == kTubeTab && tube != nullptr) {
            tube->ShowTubeSkin(index);
        }
    };
    return hooks;
}

}  // namespace

ScreenHooks& ScreenHooks::Get() {
    static ScreenHooks hooks = Defaults();
    return hooks;
}

void ScreenHooks::Reset() {
    Get() = Defaults();
}

}  // namespace Orlix
