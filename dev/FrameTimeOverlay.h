// The frame-time overlay of developer mode: the mean frame time and rate of the last half second,
// drawn in a corner over everything.
//
// Switched on and off from the developer menu (the object's own switch); the scene builds it, off,
// in developer mode only. It reads the unscaled frame time, so a slowed game shows real frames.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Text.h"

namespace Orlix {

class FrameTimeOverlay final : public engine::Cloneable<FrameTimeOverlay, engine::Behaviour> {
public:
    static constexpr float kWindowSeconds = 0.5f;

    engine::ObjectHandle<engine::Text> text;

    // "16.7 ms  60 fps" for a mean frame of `seconds`.
    static std::string Describe(double seconds);

    void OnEnable() override;
    void Update() override;

private:
    double m_Sum = 0.0;
    int m_Frames = 0;
};

}  // namespace Orlix
