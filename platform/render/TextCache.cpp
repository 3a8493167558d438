#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"

namespace keyhole {

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
  if (fontPath_.empty()) return;
  if (TTF_Init() != 0) {
    log::error(std::string("text rendering unavailable: ") + TTF_GetError());
    return;
  }
  ttfReady_ = true;
}

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) {
    if (entry.text.texture) SDL_DestroyTexture(entry.text.texture);
  }
  for (auto& [size, f] : fonts_) {
    if (f) TTF_CloseFont(f);
  }
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (!f) log::error("cannot open font " + fontPath_ + ": " + TTF_GetError());
  fonts_[pixelSize] = f;
  return f;
}

TextCache::Text TextCache::get(const std::string& text, int pixelSize, std::uint32_t rgb, int wrapPx,
                               Align align) {
  if (!ttfReady_ || text.empty() || pixelSize <= 0) return {};
  Key key{text, pixelSize, rgb, wrapPx, static_cast<int>(align)};
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.text;
  }
  Entry entry;
  entry.lastUsed = frame_;
  if (TTF_Font* f = font(pixelSize)) {
    SDL_Color colour{static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
                     static_cast<Uint8>(rgb & 0xFF), 255};
    int wrapAlign = align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                    : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_CENTER;
    TTF_SetFontWrappedAlign(f, wrapAlign);
    // The wrapped form also breaks at newlines; 0 wraps only there.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour, static_cast<Uint32>(wrapPx));
    if (surface) {
      entry.text.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.text.w = surface->w;
      entry.text.h = surface->h;
      SDL_FreeSurface(surface);
      if (entry.text.texture) {
        SDL_SetTextureBlendMode(entry.text.texture, SDL_BLENDMODE_BLEND);
        // Shrunk on one axis when the window's aspect differs from the stage's: filter, not drop pixels.
        SDL_SetTextureScaleMode(entry.text.texture, SDL_ScaleModeLinear);
      }
    }
  }
  return entries_.emplace(std::move(key), entry).first->second.text;
}

void TextCache::endFrame() {
  ++frame_;
  constexpr std::size_t kKeep = 512;
  constexpr std::uint64_t kUnusedFrames = 120;
  if (entries_.size() <= kKeep) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kUnusedFrames) {
      if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace keyhole
