/*
 * Turns a caption into pixels through a map keyed on everything that changes the picture. A miss
 * lays the text out, renders it with SDL_ttf and hands the surface to a shared page or a texture
 * of its own; a hit only refreshes its stamp, unless its page was emptied and it must be drawn
 * again. One frame counter stamps entries and fonts alike, and endFrame, run after the frame's
 * drawing, compares the stamps to choose what goes.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/FontApi.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextureBudget.h"

namespace keyhole {

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, TextureAtlas* atlas)
    : renderer_(renderer), fontPath_(std::move(fontPath)), atlas_(atlas) {
  if (fontPath_.empty()) return;
  std::string why;
  ttf_ = startFonts(why);
  if (!ttf_) log::error("text rendering unavailable: " + why);
}

// Fonts are closed before Quit, because SDL_ttf must still be running to close them.
TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) entry.picture.release();
  for (auto& [size, f] : fonts_) {
    if (f.font) ttf_->CloseFont(f.font);
  }
  if (ttf_) ttf_->Quit();
}

TTF_Font* TextCache::font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.font;
  }
  TTF_Font* f = ttf_->OpenFont(fontPath_.c_str(), pixelSize);
  if (!f) log::error("cannot open font " + fontPath_ + ": " + SDL_GetError());
  // A failed open is stored as null too, so later calls for this size neither retry nor log while
  // it stays in the map.
  fonts_[pixelSize] = Font{f, frame_};
  return f;
}

TextCache::Text TextCache::get(const std::string& text, int pixelSize, std::uint32_t rgb, int wrapPx, Align align,
                               int leastPx) {
  if (!ttf_ || text.empty() || pixelSize <= 0) return {};
  Key key{text, pixelSize, rgb, wrapPx, static_cast<int>(align), leastPx};
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    // Its page went to other texts since: drawn again (onto a page with room).
    if (it->second.picture.lost(atlas_)) rasterise(it->first, it->second);
    return drawnFrom(it->second);
  }
  Entry entry;
  entry.lastUsed = frame_;
  rasterise(key, entry);
  return drawnFrom(entries_.emplace(std::move(key), entry).first->second);
}

TextCache::Text TextCache::drawnFrom(const Entry& entry) {
  const PagePicture& p = entry.picture;
  return Text{p.texture(atlas_), p.x, p.y, p.w, p.h, entry.pixelSize};
}

void TextCache::rasterise(const Key& key, Entry& entry) {
  const auto& [text, pixelSize, rgb, wrapPx, align, leastPx] = key;
  // The old bytes come off before the release, since a released picture reports 0. The size stays
  // 0 if nothing gets drawn below.
  bytes_ -= entry.picture.ownBytes();
  entry.picture.release();
  entry.pixelSize = 0;
  const TextLines lines =
      layoutText(text, pixelSize, leastPx > 0 ? leastPx : pixelSize, wrapPx, [this](const std::string& s, int px) {
        int w = 0, h = 0;
        TTF_Font* f = font(px);
        return f && ttf_->SizeUTF8(f, s.c_str(), &w, &h) == 0 ? w : 0;
      });
  TTF_Font* f = font(lines.pixelSize);
  if (!f) return;
  SDL_Color colour{static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
                   static_cast<Uint8>(rgb & 0xFF), 255};
  int wrapAlign = align == static_cast<int>(Align::Left)    ? TTF_WRAPPED_ALIGN_LEFT
                  : align == static_cast<int>(Align::Right) ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER;
  // Alignment is state of the font, which texts of one size share, so it is set before each
  // render.
  ttf_->SetFontWrappedAlign(f, wrapAlign);
  // The lines are already broken: the wrapped form with 0 breaks only at their newlines.
  SDL_Surface* surface = ttf_->RenderUTF8_Blended_Wrapped(f, lines.text.c_str(), colour, 0);
  if (!surface) return;
  entry.pixelSize = lines.pixelSize;
  entry.picture.keep(renderer_, atlas_, surface);
  bytes_ += entry.picture.ownBytes();
  SDL_FreeSurface(surface);
}

void TextCache::drop(std::map<Key, Entry>::iterator it) {
  bytes_ -= it->second.picture.ownBytes();
  it->second.picture.release();
  entries_.erase(it);
}

void TextCache::endFrame() {
  const std::uint64_t drawn = frame_;  // what was drawn in the frame that ends now
  ++frame_;
  trimTextures(entries_, TextureBudget{limits_.keepEntries, limits_.unusedFrames, limits_.maxBytes}, frame_, drawn,
               bytes_, [this](auto it) { drop(it); });
  // Only rasterising stamps a font, so a size whose texts all come from the cache can be closed
  // while their pictures stay. With a limit of 6 and 8 sizes open, 7 of them stamped in the frame
  // just ended, one is closed and the loop stops at 7.
  while (fonts_.size() > limits_.maxFonts) {
    auto oldest = fonts_.end();
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
      if (it->second.lastUsed != drawn && (oldest == fonts_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == fonts_.end()) break;  // every size open is in use this frame
    if (oldest->second.font) ttf_->CloseFont(oldest->second.font);
    fonts_.erase(oldest);
  }
}

}  // namespace keyhole
