// Whether this run is in developer mode: only then does the game build the developer menu and the
// gesture that opens it.
//
// Developer mode is on when the game was started with --dev, or when the int setting "Dev.Menu" of
// the settings store is 1. The scene asks once, while it is built; a normal run builds neither the
// menu nor the gesture, so nothing of the menu can be reached, by tap, key or focus, outside it.
#pragma once

namespace Orlix {

class DeveloperMode {
public:
    static constexpr const char* kSettingKey = "Dev.Menu";

    static bool IsOn();
    // --dev: on for the rest of the process whatever the setting says (false goes back to the setting).
    static void SetForced(bool forced);

private:
    static bool s_Forced;
};

}  // namespace Orlix
