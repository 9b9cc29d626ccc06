/*
 * Sends each pulse to the controllers attached at that moment, through one replaceable
 * process-wide object.
 */
#include "platform/Haptics.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/Log.h"

namespace platform {

namespace {

// Rumbles every attached game controller. SDL counts opens per controller, so opening one the
// input layer already has open hands back the same controller; each stays open for the run.
class GamepadRumble final : public IHaptics {
public:
    bool Pulse(float strength, int milliseconds) override {
        bool any = false;
        // Without SDL's controller subsystem the pulse counts as taken by no device.
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
            // Scales to SDL's 16-bit range, so 0.5 becomes 32767; values outside 0 to 1 are
            // clamped first.
            const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
            for (int i = 0; i < SDL_NumJoysticks(); ++i) {
                if (SDL_IsGameController(i) == SDL_FALSE) {
                    continue;
                }
                // Looks for an already open controller first, so repeated pulses do not keep
                // raising its open count.
                SDL_GameController* pad =
                    SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
                if (pad == nullptr) {
                    pad = SDL_GameControllerOpen(i);
                }
                // Both motors get the same level, and a negative duration becomes 0. SDL answers 0
                // when the controller accepts the rumble.
                if (pad != nullptr &&
                    SDL_GameControllerRumble(pad, level, level,
                                             static_cast<Uint32>(std::max(milliseconds, 0))) == 0) {
                    any = true;
                }
            }
        }
        if (!any && !m_Logged) {
            m_Logged = true;
            Log("Haptics: no gamepad that can rumble; vibration is skipped");
        }
        return any;
    }

private:
    bool m_Logged = false;
};

// Returns the owning pointer by reference so that SetHaptics can replace it.
std::unique_ptr<IHaptics>& Current() {
    static std::unique_ptr<IHaptics> haptics = std::make_unique<GamepadRumble>();
    return haptics;
}

}  // namespace

IHaptics& Haptics() {
    return *Current();
}

// Replacing destroys the previous object, so a reference from Haptics() must not be kept across
// this call. Null is turned into a new GamepadRumble, which keeps the dereference in Haptics()
// valid.
void SetHaptics(std::unique_ptr<IHaptics> haptics) {
    Current() = haptics != nullptr ? std::move(haptics) : std::make_unique<GamepadRumble>();
}

}  // namespace platform
