#pragma once
// The functions of the font library that the text and picture-glyph renderers call, from the
// library opened when the first text is measured or drawn, or ahead of that on a thread of its own
// while the window opens (WindowFrontEnd): it brings a text shaper and a row of libraries of its
// own, which would otherwise all load before main(). One table per process.

#include <SDL_ttf.h>

#include "platform/core/LateLibrary.h"

namespace keyhole {

struct FontApi {
  decltype(&::TTF_Init) Init = nullptr;
  decltype(&::TTF_Quit) Quit = nullptr;
  decltype(&::TTF_OpenFont) OpenFont = nullptr;
  decltype(&::TTF_CloseFont) CloseFont = nullptr;
  decltype(&::TTF_SizeUTF8) SizeUTF8 = nullptr;
  decltype(&::TTF_SetFontWrappedAlign) SetFontWrappedAlign = nullptr;
  decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
  decltype(&::TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped = nullptr;
  decltype(&::TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
};

// The library (for opening it ahead of need).
LateLibrary& fontLibrary();
// The table once the library is open (opening it now if need be, or waiting for the thread that
// opens it); null when it cannot be loaded (fontLibrary().why() says why).
const FontApi* fontApi();
// Sets up the library for one user (TTF_Init, counted by the library): the table, or null with
// `why` set. Each successful call is matched by the user's Quit.
const FontApi* startFonts(std::string& why);

}  // namespace keyhole
