// The memory baseline: a plain SDL2 program with a window and a renderer that
// clears and presents sixty times a second until it is ended. It says so on
// standard output after its first present. No engine code at all.
#include <SDL.h>
#include <unistd.h>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("plain-renderer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1138, 640,
                                          SDL_WINDOW_RESIZABLE);
    if (window == nullptr) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) return 1;
    for (bool first = true;; first = false) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return 0;
        }
        SDL_SetRenderDrawColor(renderer, 20, 110, 70, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (first && write(STDOUT_FILENO, "F", 1) != 1) return 1;
        SDL_Delay(16);
    }
}
