// The inert ad module: bound before the ad network is ready. Loads answer "loaded" or "not loaded"
// as it was made, shows always earn their reward; answers are posted to the main thread.
#pragma once

#include "services/IAdsService.h"

namespace Orlix {

class AdsMock final : public IAdsService {
public:
    explicit AdsMock(bool isTestLoaded) : m_IsTestLoaded(isTestLoaded) {}

    std::string GetInfo(AdsEnum kind) override;
    bool IsAcceptGDPR() override { return true; }
    void Load(AdsEnum kind, AdsCallback callback) override;
    void Show(AdsEnum kind, AdsCallback callback) override;
    void SetOnClick(AdsEnum, std::function<void()>) override {}
    bool IsLoaded(AdsEnum) override { return m_IsTestLoaded; }
    void Hide(AdsEnum) override {}
    double GetEcpm(AdsEnum) override { return 0.0; }
    // Screen dots per inch / 160 x 50.
    float GetBannerHeight() override;

private:
    bool m_IsTestLoaded;
};

}  // namespace Orlix
