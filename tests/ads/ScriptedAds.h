// An ad module whose readiness and display outcomes the test sets; answers are posted to the
// main-thread queue like the real module's, so they arrive at the hub's next update.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/IAdsService.h"
#include "services/ServicesController.h"

namespace ads_test {

using namespace Orlix;

class ScriptedAds final : public IAdsService {
public:
    struct State {
        std::map<AdsEnum, bool> loaded;
        // What a display of each full-screen kind answers; unset: nothing (a rewarded advert closed early).
        std::map<AdsEnum, AdsEventArgs> outcome;
        std::vector<std::string> calls;
    };

    explicit ScriptedAds(State* state) : m_State(state) {}

    std::string GetInfo(AdsEnum) override { return "ScriptedAds"; }
    bool IsAcceptGDPR() override { return true; }
    void Load(AdsEnum kind, AdsCallback) override { m_State->calls.push_back("load:" + Name(kind)); }
    void Show(AdsEnum kind, AdsCallback callback) override {
        m_State->calls.push_back("show:" + Name(kind));
        const auto it = m_State->outcome.find(kind);
        if (it == m_State->outcome.end() || !callback) {
            return;
        }
        ServicesController::SafeInvoke([callback, answer = it->second] { callback(answer); });
    }
    void SetOnClick(AdsEnum, std::function<void()>) override {}
    bool IsLoaded(AdsEnum kind) override { return m_State->loaded[kind]; }
    void Hide(AdsEnum kind) override { m_State->calls.push_back("hide:" + Name(kind)); }
    double GetEcpm(AdsEnum) override { return 0.0; }
    float GetBannerHeight() override { return 0.0f; }

    static std::string Name(AdsEnum kind) {
        switch (kind) {
            case AdsEnum::BANNER_TOP:
                return "banner_top";
            case AdsEnum::BANNER_BOTTOM:
                return "banner";
            case AdsEnum::INTERSTITIAL:
                return "inter";
            case AdsEnum::REWARD:
                return "reward";
        }
        return "?";
    }

private:
    State* m_State;
};

}  // namespace ads_test
