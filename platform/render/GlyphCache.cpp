#include "platform/render/GlyphCache.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/display/GlyphCodes.h"
#include "platform/render/FontApi.h"

namespace keyhole {

GlyphCache::GlyphCache(SDL_Renderer* renderer, std::string fontPath, TextureAtlas* atlas)
    : renderer_(renderer), fontPath_(std::move(fontPath)), atlas_(atlas) {}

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
  for (auto& [key, entry] : entries_) entry.picture.release();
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

int GlyphCache::texturePx(int sidePx) {
  int px = 16;
  while (px < sidePx && px < kStrikePx) px *= 2;
  return sidePx <= 0 || px >= kStrikePx ? kStrikePx : px;
}

namespace {

// The strike's picture scaled (smoothly) so that its longer side is `px`; the picture itself when
// it is no larger. Null when scaling fails (the strike is used then).
SDL_Surface* scaledTo(SDL_Surface* strike, int px) {
  const int longer = std::max(strike->w, strike->h);
  if (longer <= px) return nullptr;
  const int w = std::max(1, strike->w * px / longer), h = std::max(1, strike->h * px / longer);
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, strike->format->format);
  if (!small) return nullptr;
  if (SDL_SoftStretchLinear(strike, nullptr, small, nullptr) != 0) {
    SDL_FreeSurface(small);
    return nullptr;
  }
  return small;
}

}  // namespace

GlyphCache::Glyph GlyphCache::get(const std::u32string& glyph, int sidePx) {
  openFont();
  if (!font_ || !renderer_ || glyph.empty()) return {};
  Key key{glyph, texturePx(sidePx)};
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    // Its page went to other pictures since: drawn again (onto a page with room).
    if (it->second.picture.lost(atlas_)) rasterise(it->first, it->second);
    return drawnFrom(it->second);
  }
  if (missing_.count(glyph)) return {};
  if (!provides(glyph)) {
    // Remembered apart from the textures, so that it is said once however often those are dropped.
    missing_.insert(glyph);
    log::warn("the glyph font has no picture for " + glyphCodesText(glyph) + "; drawn as its caption box");
    return {};
  }
  Entry entry;
  entry.lastUsed = frame_;
  rasterise(key, entry);
  return drawnFrom(entries_.emplace(std::move(key), entry).first->second);
}

GlyphCache::Glyph GlyphCache::drawnFrom(const Entry& entry) {
  const PagePicture& p = entry.picture;
  return Glyph{p.texture(atlas_), p.x, p.y, p.w, p.h};
}

void GlyphCache::rasterise(const Key& key, Entry& entry) {
  bytes_ -= entry.picture.ownBytes();
  entry.picture.release();
  SDL_Surface* strike = ttf_->RenderUTF8_Blended(font_, glyphUtf8(key.first).c_str(), SDL_Color{255, 255, 255, 255});
  if (!strike) return;
  // The font keeps every glyph it rendered, pixels and all, until its size is set: the texture
  // is what is kept, so its copy goes now (the size is the one it has).
  ttf_->SetFontSize(font_, kStrikePx);
  SDL_Surface* small = key.second < kStrikePx ? scaledTo(strike, key.second) : nullptr;
  SDL_Surface* surface = small ? small : strike;
  entry.picture.keep(renderer_, atlas_, surface);
  bytes_ += entry.picture.ownBytes();
  if (small) SDL_FreeSurface(small);
  SDL_FreeSurface(strike);
}

void GlyphCache::drop(std::map<Key, Entry>::iterator it) {
  bytes_ -= it->second.picture.ownBytes();
  it->second.picture.release();
  entries_.erase(it);
}

void GlyphCache::endFrame() {
  const std::uint64_t drawn = frame_;
  ++frame_;
  trimTextures(entries_, limits_, frame_, drawn, bytes_, [this](auto it) { drop(it); });
}

}  // namespace keyhole
