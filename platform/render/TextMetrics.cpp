/*
 * Measures text by running the same layout and the same SDL_ttf render call as the text cache,
 * then reading the size of the surface instead of showing it. Fonts are opened on first use, one
 * per pixel size, and stay open until the object is destroyed, as nothing trims them here. Without
 * a font, measuring gives an empty size, while the glyph check reports the characters as missing.
 */
#include "platform/render/TextMetrics.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/render/FontApi.h"
#include "platform/render/FontLocator.h"
#include "platform/render/TextLayout.h"

namespace keyhole {
namespace {

// Decodes UTF-8; a malformed sequence gives U+FFFD and resynchronises on the next byte.
std::vector<char32_t> decode(const std::string& s) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow; -1 marks a byte that cannot start a sequence,
    // such as a stray continuation byte.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1, the mask 0x1F leaves 3,
    // and the next byte makes it (3 << 6) | 0x29 = 0xE9.
    char32_t c = extra <= 0 ? b : static_cast<char32_t>(b & (0x3F >> extra));
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      ok = (cont & 0xC0) == 0x80;
      c = (c << 6) | (cont & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace

std::string codePointName(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

TextMetrics::TextMetrics(std::string fontPath) : fontPath_(std::move(fontPath)) {
  if (fontPath_.empty()) fontPath_ = findFontFile();
  if (fontPath_.empty()) return;
  std::string why;
  ttf_ = startFonts(why);
}

TextMetrics::~TextMetrics() {
  for (auto& [size, f] : fonts_) {
    if (f) ttf_->CloseFont(f);
  }
  if (ttf_) ttf_->Quit();
}

TTF_Font* TextMetrics::font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = ttf_ ? ttf_->OpenFont(fontPath_.c_str(), pixelSize) : nullptr;
  fonts_[pixelSize] = f;
  return f;
}

TextMetrics::Size TextMetrics::measure(const std::string& text, int pixelSize, int wrapPx, int leastPx, int* drawnAt) {
  // `drawnAt` is left untouched on this early return.
  if (text.empty() || pixelSize <= 0 || !font(pixelSize)) return {};
  const TextLines lines =
      layoutText(text, pixelSize, leastPx > 0 ? leastPx : pixelSize, wrapPx, [this](const std::string& s, int px) {
        int w = 0, h = 0;
        TTF_Font* f = font(px);
        return f && ttf_->SizeUTF8(f, s.c_str(), &w, &h) == 0 ? w : 0;
      });
  if (drawnAt) *drawnAt = lines.pixelSize;
  // The renderer's own call on the broken lines, so the extent is what the screen shows.
  SDL_Surface* surface =
      ttf_->RenderUTF8_Blended_Wrapped(font(lines.pixelSize), lines.text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!surface) return {};
  Size size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  return size;
}

std::vector<char32_t> TextMetrics::missingGlyphs(const std::string& text) {
  std::vector<char32_t> missing;
  // Presence is asked of a single size, as it depends on the font file and not on the size.
  TTF_Font* f = font(16);
  for (char32_t c : decode(text)) {
    if (c == '\n' || c == '\r' || c == '\t') continue;
    // U+FFFD counts as missing even where the font has a glyph for it, so malformed text gets
    // reported.
    const bool has = f && c != 0xFFFD && ttf_->GlyphIsProvided32(f, static_cast<Uint32>(c));
    if (!has && std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
  }
  return missing;
}

}  // namespace keyhole
