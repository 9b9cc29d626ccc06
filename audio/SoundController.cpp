/*
 * Turns pour events into sound through one audio source. An event passes the game's switch, then
 * the clip is chosen by pouring style, then the player's setting is checked before anything plays.
 */
#include "audio/SoundController.h"

#include "engine/core/GameObject.h"
#include "framework/Controllers.h"
#include "framework/EventList.h"
#include "config/Game.h"
#include "player/PlayerSecret.h"

namespace Orlix {

void SoundController::LocateController() {
    Controllers::Add<SoundController>(this);
}

void SoundController::BehaviourStart() {
    AudioSource* source = gameObject()->GetComponent<AudioSource>();
    if (source == nullptr) {
        source = gameObject()->AddComponent<AudioSource>();
    }
    m_Audio = source;
    // Loads only when both clips are empty, so a clip set beforehand is not overwritten.
    if (!soundData.pourWater && !soundData.waterInSound) {
        soundData = SoundData::Load();
    }
}

void SoundController::OnEventRaise(const std::string& gameEvent, EventParam param) {
    if (gameEvent != EventList::Sound::POUR_WATER || !Game().isHaveSound) {
        return;
    }
    // A missing or non-float duration counts as zero.
    const float* time = EventParam::As<float>(param.p0);
    PlayPourWaterSound(time != nullptr ? *time : 0.0f);
}

void SoundController::PlayPourWaterSound(float time) {
    if (Game().isSplitItRightSound) {
        // This style uses the untimed overload: the clip gets no scheduled stop.
        PlayAudio(soundData.waterInSound);
    } else {
        PlayAudio(soundData.pourWater, time);
    }
}

void SoundController::PlayAudio(const platform::AudioClip& audio) {
    if (!PlayerData().isSoundOn) {
        return;
    }
    if (AudioSource* source = m_Audio.Get()) {
        source->PlayOneShot(audio);
    }
}

void SoundController::PlayAudio(const platform::AudioClip& audio, float time) {
    if (!PlayerData().isSoundOn) {
        return;
    }
    StartRoutine(IEPlayAudio(audio, time));
}

// The clip is taken by value because the routine goes on after the caller's reference may have
// ended.
engine::Routine SoundController::IEPlayAudio(platform::AudioClip audio, float time) {
    if (AudioSource* source = m_Audio.Get()) {
        source->PlayOneShot(audio);
    }
    co_await engine::WaitSeconds{time};
    // The source is fetched again since it may have been destroyed during the wait.
    if (AudioSource* source = m_Audio.Get()) {
        source->Stop();
    }
}

}  // namespace Orlix
