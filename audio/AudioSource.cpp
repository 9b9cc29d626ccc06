/*
 * Plays clips under a group number drawn once per source, which Stop later uses to end them
 * together.
 */
#include "audio/AudioSource.h"

namespace Orlix {

AudioSource::AudioSource() : m_Group(NextGroup()) {}

// A copy draws its own group; sharing one would let either source silence the other.
AudioSource::AudioSource(const AudioSource& other) : Cloneable(other), m_Group(NextGroup()) {}

int AudioSource::NextGroup() {
    static int next = 0;
    return ++next;
}

void AudioSource::PlayOneShot(const platform::AudioClip& clip) const {
    if (clip) {
        platform::Audio().Play(clip, m_Group);
    }
}

void AudioSource::Stop() const {
    platform::Audio().Stop(m_Group);
}

}  // namespace Orlix
