// A sound channel on an object: plays clips as overlapping one-shots and stops them as a whole.
//
// Each source owns one mixer group of the process-wide audio output, so stopping it cuts only what
// it started.
#pragma once

#include "engine/core/Component.h"
#include "platform/AudioOutput.h"

namespace Orlix {

class AudioSource final : public engine::Cloneable<AudioSource, engine::Component> {
public:
    AudioSource();
    AudioSource(const AudioSource& other);

    void PlayOneShot(const platform::AudioClip& clip) const;
    // Cuts every clip this source still plays.
    void Stop() const;
    int Group() const { return m_Group; }

private:
    static int NextGroup();
    int m_Group;
};

}  // namespace Orlix
