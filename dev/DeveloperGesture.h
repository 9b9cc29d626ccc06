// The hidden gesture that opens the developer menu: five taps on the level title within 2 seconds.
//
// Added by the scene to the level title's object in developer mode only (the title then takes taps
// through a button of its own); in a normal run the title has neither. Taps are counted on real time,
// so a paused or slowed game does not stretch the window. The first opening of a run pushes
// "unlock_cheat", every opening "open_cheat".
#pragma once

#include <deque>
#include <functional>

#include "engine/core/Behaviour.h"

namespace Orlix {

class DeveloperGesture final : public engine::Cloneable<DeveloperGesture, engine::Behaviour> {
public:
    static constexpr int kTaps = 5;
    static constexpr double kWindowSeconds = 2.0;

    DeveloperGesture() = default;
    DeveloperGesture(const DeveloperGesture& other) : Cloneable(other), onOpen(other.onOpen) {}

    // Opens the menu; set by the scene.
    std::function<void()> onOpen;

    // One tap on the title at `now` seconds of real time; true when it completes the gesture (the
    // count then starts again).
    bool Tap(double now);

    void Awake() override;

private:
    std::deque<double> m_Taps;
    bool m_IsUnlocked = false;
};

}  // namespace Orlix
