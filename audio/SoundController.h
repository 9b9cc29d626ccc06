// The controller of the game's one sound: the pouring water, played for as long as a pour lasts.
//
// It listens for "Sound.POUR_WATER" (p0: the pour's duration in seconds, a float) while
// Game.isHaveSound is on, and plays only while the player's sound is on. A timed play runs its own
// step routine that stops the whole audio source when the time is up; a later pour starts another
// routine without stopping the earlier one, so an earlier stop can cut a later clip short when
// pours overlap. Its audio source is the AudioSource on its own object (added when missing).
#pragma once

#include <string>

#include "audio/AudioSource.h"
#include "audio/SoundData.h"
#include "engine/core/ObjectHandle.h"
#include "engine/routine/Routine.h"
#include "framework/BaseController.h"
#include "framework/EventHooks.h"

namespace Orlix {

class SoundController final : public engine::Cloneable<SoundController, BaseController>,
                              public IController,
                              public IEventListener,
                              public IEventStart {
public:
    SoundController() = default;
    SoundController(const SoundController& other) : Cloneable(other) {}

    bool IsActive() const override { return BaseController::IsActive(); }
    void LocateController() override;
    void BehaviourStart() override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;

    void PlayPourWaterSound(float time);
    void PlayAudio(const platform::AudioClip& audio);
    void PlayAudio(const platform::AudioClip& audio, float time);
    static float GetSoundLength(const platform::AudioClip& clip) { return clip.length; }

    // The clips in use (loaded at start); tests and tools may replace them.
    SoundData soundData;

private:
    engine::Routine IEPlayAudio(platform::AudioClip audio, float time);

    engine::ObjectHandle<AudioSource> m_Audio;
};

}  // namespace Orlix
