#pragma once
// The functions of the picture library that the renderers call, from the library opened when the
// first picture is drawn or saved (or ahead of that, after the window's first frame): the shell's
// screens draw none, and the library brings a row of image codecs along. One table per process.

#include <SDL_image.h>

#include "platform/core/LateLibrary.h"

namespace keyhole {

struct ImageApi {
  decltype(&::IMG_Init) Init = nullptr;
  decltype(&::IMG_LoadTexture) LoadTexture = nullptr;
  decltype(&::IMG_SavePNG) SavePNG = nullptr;
};

// The library (for opening it ahead of need).
LateLibrary& imageLibrary();
// The table once the library is open and its PNG support set up (opening it now if need be);
// null when it cannot be loaded (imageLibrary().why() says why).
const ImageApi* imageApi();

}  // namespace keyhole
