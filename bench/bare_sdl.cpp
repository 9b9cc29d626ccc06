// The floor the game's start and frames are measured against: bare SDL with the subsystems the
// game opens (video, a software renderer on a 540 x 960 window, audio and the mixer), and the
// clear-and-present of the offscreen target headless runs draw into. tools/frame-figures.sh puts
// these beside the game's own figures.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/OffscreenRenderer.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool mixer = false;

    bool Open() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
            return false;
        }
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        mixer = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        return renderer != nullptr;
    }
    void Frame() const {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        SDL_SetRenderDrawColor(renderer, 30, 40, 60, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    ~BareWindow() {
        if (mixer) {
            Mix_CloseAudio();
        }
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
};

// From nothing to the first presented frame, and back.
void BM_BareSdlFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        BareWindow bare;
        if (!bare.Open()) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        bare.Frame();
    }
}
BENCHMARK(BM_BareSdlFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of an idle bare window: events read, cleared, presented.
void BM_BareSdlWindowFrame(benchmark::State& state) {
    BareWindow bare;
    if (!bare.Open()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        bare.Frame();
    }
}
BENCHMARK(BM_BareSdlWindowFrame)->Unit(benchmark::kMicrosecond);

// Clear and present of the offscreen target at the game's default size: the floor of a drawn
// headless frame.
void BM_OffscreenClearPresent(benchmark::State& state) {
    auto target = engine::OffscreenRenderer::Create(kWidth, kHeight);
    if (target == nullptr) {
        state.SkipWithError("no offscreen target");
        return;
    }
    for (auto _ : state) {
        target->Clear({30, 40, 60, 255});
        target->Present();
    }
}
BENCHMARK(BM_OffscreenClearPresent)->Unit(benchmark::kMicrosecond);

}  // namespace
