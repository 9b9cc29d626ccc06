#include "platform/AudioOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <map>
#include <thread>

#include "platform/Log.h"

namespace platform {

namespace {

// Loads clips (so lengths are known) and plays nothing.
class SilentAudio final : public IAudioOutput {
public:
    AudioClip Load(const std::filesystem::path& file) override {
        const float length = WavLength(file);
        if (length < 0.0f) {
            LogError("Audio: cannot read " + file.string());
            return {};
        }
        // Counting up before use makes the first id 1, which leaves 0 to mean no clip.
        return {++m_Next, file.stem().string(), length};
    }
    void Play(const AudioClip&, int) override {}
    void Stop(int) override {}

private:
    int m_Next = 0;
};

// Owns the loaded chunks, keyed by clip id, until it is destroyed; clips carry only the id.
class MixerAudio final : public IAudioOutput {
public:
    ~MixerAudio() override {
        // Halts all channels first, so none is playing from a chunk as it is freed.
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : m_Chunks) {
            Mix_FreeChunk(chunk);
        }
    }
    AudioClip Load(const std::filesystem::path& file) override {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (chunk == nullptr) {
            LogError("Audio: cannot read " + file.string() + ": " + Mix_GetError());
            return {};
        }
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        // Loading converts the samples to the device's format, so the length follows from that
        // format and not the file's. At 44100 Hz, 16-bit stereo, a frame is 4 bytes and 88200
        // bytes last 0.5 seconds.
        Mix_QuerySpec(&frequency, &format, &channels);
        const int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
        const float length =
            frequency > 0 && bytesPerFrame > 0
                ? static_cast<float>(chunk->alen) / static_cast<float>(frequency * bytesPerFrame)
                : 0.0f;
        const int id = ++m_Next;
        m_Chunks[id] = chunk;
        return {id, file.stem().string(), length};
    }
    void Play(const AudioClip& clip, int group) override {
        const auto it = m_Chunks.find(clip.id);
        if (it == m_Chunks.end()) {
            return;
        }
        // The -1 takes any free channel and the 0 means no repeats.
        const int channel = Mix_PlayChannel(-1, it->second, 0);
        if (channel < 0) {
            LogWarning(std::string("Audio: no free channel for ") + clip.name);
            return;
        }
        // The channel is known only once playing has begun, so it is tagged now; Stop finds it by
        // this tag.
        Mix_GroupChannel(channel, group);
    }
    void Stop(int group) override { Mix_HaltGroup(group); }

private:
    std::map<int, Mix_Chunk*> m_Chunks;
    int m_Next = 0;
};

std::unique_ptr<IAudioOutput>& Current() {
    static std::unique_ptr<IAudioOutput> output = std::make_unique<SilentAudio>();
    return output;
}

bool g_MixerOpen = false;
// The close begun by BeginClosingDesktopAudio, joined by CloseDesktopAudio (or at exit).
std::jthread g_Closing;

}  // namespace

float WavLength(const std::filesystem::path& file) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(file.c_str(), &wav, &buffer, &bytes) == nullptr) {
        return -1.0f;
    }
    SDL_FreeWAV(buffer);
    // Measured in the file's own format, as nothing has been converted here.
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    if (wav.freq <= 0 || bytesPerFrame <= 0) {
        return -1.0f;
    }
    return static_cast<float>(bytes) / static_cast<float>(wav.freq * bytesPerFrame);
}

IAudioOutput& Audio() {
    return *Current();
}

void SetAudio(std::unique_ptr<IAudioOutput> output) {
    // The pointer is never left null, so Audio() can dereference it unchecked.
    Current() = output != nullptr ? std::move(output) : std::make_unique<SilentAudio>();
}

bool OpenDesktopAudio() {
    if (g_MixerOpen) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing on without sound");
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogWarning(std::string("Audio: no sound device (") + Mix_GetError() + "); playing on without sound");
        // Undoes the SDL_InitSubSystem above, so a later attempt starts afresh.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Sixteen clips can sound at once; a further one is dropped with a warning by Play.
    Mix_AllocateChannels(16);
    g_MixerOpen = true;
    SetAudio(std::make_unique<MixerAudio>());
    Log(std::string("Audio: playing through ") + SDL_GetCurrentAudioDriver());
    return true;
}

std::string AudioDriver() {
    const char* name = g_MixerOpen ? SDL_GetCurrentAudioDriver() : nullptr;
    return name != nullptr ? name : "";
}

void BeginClosingDesktopAudio() {
    if (!g_MixerOpen || g_Closing.joinable()) {
        return;
    }
    // Silent from here on, on this thread; the device's own thread plays out its last buffers while
    // the caller goes on with its quit.
    SetAudio(nullptr);
    // Started only after SetAudio has destroyed the mixer output on this thread, so its chunks are
    // freed before the mixer closes.
    g_Closing = std::jthread([] { Mix_CloseAudio(); });
}

void EndDesktopAudioAtExit() {
    if (g_MixerOpen && g_Closing.joinable() && AudioDriver() != "disk") {
        // Nothing is heard any more and the process ends: the device's thread may finish its wait
        // or end with the process.
        g_Closing.detach();
        // Makes a later CloseDesktopAudio return at once, as there is no thread left to join.
        g_MixerOpen = false;
        return;
    }
    CloseDesktopAudio();
}

void CloseDesktopAudio() {
    if (!g_MixerOpen) {
        return;
    }
    if (g_Closing.joinable()) {
        g_Closing.join();
    } else {
        SetAudio(nullptr);
        Mix_CloseAudio();
    }
    // Comes after the mixer has closed on either path, since the mixer's device relies on this
    // subsystem.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_MixerOpen = false;
}

}  // namespace platform
