#pragma once
// Test helper: an SDL software renderer drawing into an ARGB surface of the given size, for the
// text and glyph cache tests; null members (and SDL_GetError) when either cannot be made. Owns both.

#include <SDL.h>

namespace keyhole::test {

struct SoftwareTarget {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;

  SoftwareTarget(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) sdl = SDL_CreateSoftwareRenderer(surface);
  }
  ~SoftwareTarget() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;
};

}  // namespace keyhole::test
