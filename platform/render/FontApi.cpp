/*
 * Keeps one process-wide table of font library functions, filled by the bind step handed to the
 * late-opened library. fontApi gives the table out only when opening succeeds, and startFonts then
 * initialises the library for its caller.
 */
#include "platform/render/FontApi.h"

#include <SDL.h>

namespace keyhole {
namespace {

FontApi table;

bool bind(LateLibrary& l) {
  FontApi& t = table;
  // The first name that fails to resolve ends the chain, and bind returns false.
  return l.function(t.Init, "TTF_Init") && l.function(t.Quit, "TTF_Quit") && l.function(t.OpenFont, "TTF_OpenFont") &&
         l.function(t.CloseFont, "TTF_CloseFont") && l.function(t.SizeUTF8, "TTF_SizeUTF8") &&
         l.function(t.SetFontWrappedAlign, "TTF_SetFontWrappedAlign") &&
         l.function(t.RenderUTF8_Blended, "TTF_RenderUTF8_Blended") &&
         l.function(t.RenderUTF8_Blended_Wrapped, "TTF_RenderUTF8_Blended_Wrapped") &&
         l.function(t.GlyphIsProvided32, "TTF_GlyphIsProvided32");
}

}  // namespace

LateLibrary& fontLibrary() {
  // Built on the first call; threads arriving together wait for it.
  static LateLibrary library("libSDL2_ttf-2.0.so.0", bind);
  return library;
}

const FontApi* fontApi() { return fontLibrary().open() ? &table : nullptr; }

const FontApi* startFonts(std::string& why) {
  const FontApi* api = fontApi();
  if (!api) {
    why = fontLibrary().why();
    return nullptr;
  }
  if (api->Init() != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  return api;
}

}  // namespace keyhole
