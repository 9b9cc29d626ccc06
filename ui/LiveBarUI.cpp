#include "ui/LiveBarUI.h"

#include "config/LiveConfig.h"
#include "engine/core/GameObject.h"
#include "l10n/LocalizationWrapper.h"
#include "player/LiveData.h"

namespace Orlix {

void LiveBarUI::UpdateBar(const LiveData& data, const LiveConfig& config) {
    if (engine::GameObject* icon = infiniteIcon.Get()) {
        icon->SetActive(data.isInfinite);
    }
    if (engine::Text* live = txtLive.Get()) {
        live->gameObject()->SetActive(!data.isInfinite);
        live->SetText(std::to_string(data.liveAmount));
    }
    if (engine::Text* countdown = txtCountdown.Get()) {
        countdown->SetColor(data.isInfinite ? config.infiniteColor : config.normalColor);
        if (data.liveAmount >= config.maxLive && !data.isInfinite) {
            Orlix::LocalizationWrapper::Translation(txtCountdown, "FULL");
        } else {
            // The time left at once, not "FULL" until the next tick of the countdown.
            SetTextCountdown(data.isInfinite ? data.countDownInfinite.TimeShow() : data.countDownLive.TimeShow());
        }
    }
}

void LiveBarUI::SetTextCountdown(const std::string& text) {
    // Through the wrapper, so a language change keeps the time and does not bring "FULL" back.
    Orlix::LocalizationWrapper::Translation(txtCountdown, {LocalizeContent(text, false)});
}

void LiveBarUI::SetActive(bool isActive) {
    gameObject()->SetActive(isActive);
}

}  // namespace Orlix
