// The floor of the cold-start benchmark: the least an SDL2 program does to show a window, opened
// and drawn as the game opens and draws its own (a window of the size the game's opens at, in the
// stage's shape, an accelerated renderer with vsync or else the software one), presenting one
// frame and leaving.

#include <SDL.h>

#include <cstdio>

#include "platform/host/WindowSize.h"

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "keyhole_start_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  const keyhole::WindowSize size = keyhole::fittedWindowSize(usable.w, usable.h, 800, 480);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "keyhole_start_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 0x20, 0x20, 0x20, 0xff);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::fputs("first frame\n", stdout);  // the moment the cold-start benchmark times
  std::fflush(stdout);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
