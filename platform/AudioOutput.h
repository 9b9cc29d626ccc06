// Sound output behind one interface: clips loaded from WAV files, played as overlapping one-shots
// on a numbered group of mixer channels, and a group stopped as a whole.
//
// The process-wide output starts silent (clips still load, with their lengths, so the game's
// timing is the same with and without a sound device). OpenDesktopAudio installs SDL_mixer when
// SDL has an audio driver (SDL_AUDIODRIVER=disk records the mix to a file); without one it logs
// one line and the game plays on silently. Main thread only (the close begun by
// BeginClosingDesktopAudio runs on its own thread, touching only the mixer).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

struct AudioClip {
    int id = 0;           // 0: no clip (the file could not be read)
    std::string name;     // the file's stem, for logs
    float length = 0.0f;  // seconds
    explicit operator bool() const { return id != 0; }
};

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    // Reads a WAV file; a clip with id 0 and a logged error when it cannot.
    virtual AudioClip Load(const std::filesystem::path& file) = 0;
    // Starts the clip once on a free channel of `group`; clips already playing go on.
    virtual void Play(const AudioClip& clip, int group) = 0;
    // Cuts every clip still playing in `group`.
    virtual void Stop(int group) = 0;
};

// The length in seconds of a WAV file, or nullopt-like -1 when it is not one SDL can read.
float WavLength(const std::filesystem::path& file);

IAudioOutput& Audio();
// Installs an output (nullptr: back to the silent one).
void SetAudio(std::unique_ptr<IAudioOutput> output);
// Opens the sound device through SDL_mixer and installs it; false (and one log line) without one.
bool OpenDesktopAudio();
// The SDL audio driver in use ("pulseaudio", "disk", ...), or empty while silent.
std::string AudioDriver();
// Goes back to the silent output at once and closes the device on a thread of its own: closing
// waits for the device to play out its buffers (about 46 ms), which the caller's quit (saves, the
// screenshot) then overlaps. CloseDesktopAudio finishes it.
void BeginClosingDesktopAudio();
// Closes the device opened by OpenDesktopAudio (waiting for a close begun above) and goes back to
// the silent output.
void CloseDesktopAudio();
// The process's last word to the sound device, just before it exits: a close begun by
// BeginClosingDesktopAudio that still waits for the device is not waited for (the process ends it),
// except for a recording (SDL_AUDIODRIVER=disk), whose file must be whole; otherwise as
// CloseDesktopAudio. Nothing may use the sound device after it.
void EndDesktopAudioAtExit();

}  // namespace platform
