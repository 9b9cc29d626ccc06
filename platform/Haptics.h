// Short vibration pulses, felt as rumble on connected gamepads (the desktop has no phone motor).
//
// The process-wide haptics start as the gamepad rumble; tests install their own. Without a gamepad
// that can rumble a pulse does nothing and logs one line for the run. Main thread only.
#pragma once

#include <memory>

namespace platform {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    // One pulse of `strength` in [0, 1] for `milliseconds`; false when no device took it.
    virtual bool Pulse(float strength, int milliseconds) = 0;
};

IHaptics& Haptics();
// Installs haptics (nullptr: back to the gamepad rumble).
void SetHaptics(std::unique_ptr<IHaptics> haptics);

}  // namespace platform
