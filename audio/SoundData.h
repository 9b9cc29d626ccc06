// The game's sound clips: the pour, and the clip of the split pouring style.
//
// Loaded once from assets/sounds/ ("pour_water.wav", "water_in.wav"); a clip that cannot be read
// is logged and stays empty (playing it does nothing).
#pragma once

#include "platform/AudioOutput.h"

namespace Orlix {

struct SoundData {
    static constexpr const char* kPourWaterFile = "sounds/pour_water.wav";
    static constexpr const char* kWaterInFile = "sounds/water_in.wav";

    platform::AudioClip pourWater;
    platform::AudioClip waterInSound;

    // Both clips through the current audio output.
    static SoundData Load();
};

}  // namespace Orlix
