#include "platform/render/GlyphCache.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/display/GlyphCodes.h"
#include "platform/render/FontApi.h"

namespace keyhole {

GlyphCache::GlyphCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {}

// The font is large and many screens show no picture glyph: it opens when one is first asked for.
void GlyphCache::openFont() const {
  if (tried_) return;
  tried_ = true;
  if (fontPath_.empty()) {
    error_ = "no colour emoji font found";
    return;
  }
  std::string why;
  ttf_ = startFonts(why);
  if (!ttf_) {
    error_ = "font rendering unavailable: " + why;
    return;
  }
  font_ = ttf_->OpenFont(fontPath_.c_str(), kStrikePx);
  if (!font_) error_ = "cannot open " + fontPath_ + ": " + SDL_GetError();
}

bool GlyphCache::ready() const {
  openFont();
  return font_ != nullptr;
}

const std::string& GlyphCache::error() const {
  openFont();
  return error_;
}

GlyphCache::~GlyphCache() {
  for (auto& [key, entry] : entries_) {
    if (entry.glyph.texture) SDL_DestroyTexture(entry.glyph.texture);
  }
  if (font_) ttf_->CloseFont(font_);
  if (ttf_) ttf_->Quit();
}

bool GlyphCache::provides(const std::u32string& glyph) const {
  openFont();
  if (!font_ || glyph.empty()) return false;
  for (char32_t c : glyph) {
    if (!ttf_->GlyphIsProvided32(font_, static_cast<Uint32>(c))) return false;
  }
  return true;
}

GlyphCache::Glyph GlyphCache::get(const std::u32string& glyph) {
  openFont();
  if (!font_ || !renderer_ || glyph.empty()) return {};
  auto it = entries_.find(glyph);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.glyph;
  }
  Entry entry;
  entry.lastUsed = frame_;
  if (!provides(glyph)) {
    log::warn("the glyph font has no picture for " + glyphCodesText(glyph) + "; drawn as its caption box");
  } else if (SDL_Surface* surface =
                 ttf_->RenderUTF8_Blended(font_, glyphUtf8(glyph).c_str(), SDL_Color{255, 255, 255, 255})) {
    entry.glyph.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.glyph.w = surface->w;
    entry.glyph.h = surface->h;
    SDL_FreeSurface(surface);
    if (entry.glyph.texture) {
      SDL_SetTextureBlendMode(entry.glyph.texture, SDL_BLENDMODE_BLEND);
      // Scaled down to a few dozen pixels, the 109 px strike needs smoothing to stay readable.
      SDL_SetTextureScaleMode(entry.glyph.texture, SDL_ScaleModeLinear);
    }
  }
  return entries_.emplace(glyph, entry).first->second.glyph;
}

void GlyphCache::endFrame() {
  ++frame_;
  constexpr std::size_t kKeep = 256;
  constexpr std::uint64_t kUnusedFrames = 120;
  if (entries_.size() <= kKeep) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kUnusedFrames) {
      if (it->second.glyph.texture) SDL_DestroyTexture(it->second.glyph.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace keyhole
