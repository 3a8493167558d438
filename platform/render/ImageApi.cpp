#include "platform/render/ImageApi.h"

namespace keyhole {
namespace {

ImageApi table;

bool bind(LateLibrary& l) {
  ImageApi& t = table;
  bool ok = l.function(t.Init, "IMG_Init") && l.function(t.LoadTexture, "IMG_LoadTexture") &&
            l.function(t.SavePNG, "IMG_SavePNG");
  // PNG support stays set up for the process (IMG_Quit is not counted, so it is never called: its
  // only cost is the loaded codec).
  if (ok) t.Init(IMG_INIT_PNG);
  return ok;
}

}  // namespace

LateLibrary& imageLibrary() {
  static LateLibrary library("libSDL2_image-2.0.so.0", bind);
  return library;
}

const ImageApi* imageApi() { return imageLibrary().open() ? &table : nullptr; }

}  // namespace keyhole
