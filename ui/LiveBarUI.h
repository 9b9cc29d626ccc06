// The lives counter of the top bar: the number of lives (or the infinite icon) and the countdown to
// the next life (or to the end of the infinite period).
//
// The widgets are filled by the scene and may be missing; each one that is missing is skipped. The
// bar button's action is bound by the game controller.
#pragma once

#include <string>

#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseBehaviour.h"

namespace Orlix {

class LiveData;
struct LiveConfig;

class LiveBarUI final : public engine::Cloneable<LiveBarUI, BaseBehaviour> {
public:
    LiveBarUI() = default;
    LiveBarUI(const LiveBarUI& other) = default;

    engine::ObjectHandle<engine::Button> btnBar;
    engine::ObjectHandle<engine::Text> txtLive;
    engine::ObjectHandle<engine::Text> txtCountdown;
    engine::ObjectHandle<engine::GameObject> infiniteIcon;

    // The infinite icon exactly while infinite, the count otherwise; the countdown coloured for the
    // state, and reading "FULL" while the stock is full and not infinite.
    void UpdateBar(const LiveData& data, const LiveConfig& config);
    void SetTextCountdown(const std::string& text);
    // Switches the whole bar on or off.
    void SetActive(bool isActive);
};

}  // namespace Orlix
