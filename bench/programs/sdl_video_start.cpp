// SDL's video initialisation and nothing else, as a program of its own: what starting a process
// that opens SDL's video costs, the yardstick for the tool's light commands (bench/cli_start.cpp).
#include <SDL2/SDL.h>

int main(int, char**) {
    const int failed = SDL_Init(SDL_INIT_VIDEO);
    SDL_Quit();
    return failed != 0 ? 1 : 0;
}
