#include "platform/render/TextureAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "platform/core/Log.h"
#include "platform/render/TextureBudget.h"

namespace keyhole {

namespace {
// The white block in each page's top left corner; shelves start below it.
constexpr int kWhite = 4;
}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int pageW, int pageH, int maxPages)
    : renderer_(renderer), pageW_(pageW), pageH_(pageH), maxPages_(std::max(1, maxPages)) {}

TextureAtlas::~TextureAtlas() {
  for (Page& page : pages_) SDL_DestroyTexture(page.texture);
}

bool TextureAtlas::openPage() {
  if (!renderer_ || static_cast<int>(pages_.size()) >= maxPages_) return false;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pageW_, pageH_);
  if (!texture) {
    log::warn(std::string("texture page could not be made (texts get textures of their own): ") + SDL_GetError());
    maxPages_ = static_cast<int>(pages_.size());  // said once: no more tries
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Texts are shrunk on one axis when the window's aspect differs from the stage's: filter them.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  std::array<Uint32, kWhite * kWhite> white;
  white.fill(0xFFFFFFFF);
  const SDL_Rect corner{0, 0, kWhite, kWhite};
  SDL_UpdateTexture(texture, &corner, white.data(), kWhite * 4);
  Page page;
  page.texture = texture;
  page.top = kWhite;
  pages_.push_back(std::move(page));
  return true;
}

void TextureAtlas::empty(Page& page) {
  page.shelves.clear();
  page.top = kWhite;
  page.emptiedIn = frame_;
  ++page.generation;
}

std::optional<std::pair<int, int>> TextureAtlas::room(Page& page, int w, int h) {
  // The shortest shelf that takes the height without wasting much of its own; else a new shelf.
  Shelf* best = nullptr;
  for (Shelf& shelf : page.shelves) {
    if (shelf.h < h || shelf.h > h + h / 4 + 2 || shelf.x + w > pageW_) continue;
    if (!best || shelf.h < best->h) best = &shelf;
  }
  if (!best) {
    if (page.top + h > pageH_ || w > pageW_) return std::nullopt;
    page.shelves.push_back(Shelf{page.top, h, 0});
    page.top += h;
    best = &page.shelves.back();
  }
  std::pair<int, int> at{best->x, best->y};
  best->x += w;
  return at;
}

std::optional<TextureAtlas::Slot> TextureAtlas::place(SDL_Surface* surface) {
  if (!surface || surface->w <= 0 || surface->h <= 0 || surface->w > largestW() || surface->h > largestH())
    return std::nullopt;
  const int w = surface->w + 2, h = surface->h + 2;
  int pageIndex = -1;
  std::optional<std::pair<int, int>> at;
  if (pages_.empty()) openPage();
  // The page drawn last first, so that a screen's texts gather on one page.
  for (int k = 0; k < static_cast<int>(pages_.size()) && !at; ++k) {
    const int i = (last_ + k) % static_cast<int>(pages_.size());
    if ((at = room(pages_[i], w, h))) pageIndex = i;
  }
  if (!at) {
    // No room: the page drawn least lately is emptied for it (its texts are drawn again when next
    // asked for), even one this frame has drawn from: what the frame drew from it is drawn before
    // its pixels change. A page is emptied once a frame at most; a frame that needs more opens
    // one more page.
    int oldest = -1;
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
      const Page& p = pages_[i];
      if (p.emptiedIn == frame_) continue;
      if (oldest < 0 || p.lastDrawn < pages_[oldest].lastDrawn) oldest = i;
    }
    if (oldest >= 0) {
      empty(pages_[oldest]);
      pageIndex = oldest;
    } else if (openPage()) {
      pageIndex = static_cast<int>(pages_.size()) - 1;
    } else {
      return std::nullopt;
    }
    at = room(pages_[pageIndex], w, h);
    if (!at) return std::nullopt;
  }

  // The picture with a clear pixel all round, copied as it is (no blending into the clear).
  SDL_Surface* framed = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!framed) return std::nullopt;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetSurfaceBlendMode(surface, &mode);
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
  SDL_Rect inside{1, 1, surface->w, surface->h};
  const bool copied = SDL_BlitSurface(surface, nullptr, framed, &inside) == 0;
  SDL_SetSurfaceBlendMode(surface, mode);
  Page& page = pages_[pageIndex];
  const SDL_Rect where{at->first, at->second, w, h};
  const bool uploaded = copied && SDL_UpdateTexture(page.texture, &where, framed->pixels, framed->pitch) == 0;
  SDL_FreeSurface(framed);
  if (!uploaded) return std::nullopt;
  return Slot{pageIndex, page.generation, at->first + 1, at->second + 1, surface->w, surface->h};
}

bool TextureAtlas::holds(const Slot& slot) const {
  return slot.page >= 0 && slot.page < static_cast<int>(pages_.size()) &&
         pages_[slot.page].generation == slot.generation;
}

SDL_Texture* TextureAtlas::use(const Slot& slot) {
  if (!holds(slot)) return nullptr;
  Page& page = pages_[slot.page];
  page.lastDrawn = frame_;
  last_ = slot.page;
  return page.texture;
}

TextureAtlas::Fill TextureAtlas::fill() {
  if (pages_.empty() && !openPage()) return {};
  const Page& page = pages_[last_];
  // The middle of the white block: smoothing there samples white alone.
  return Fill{page.texture, static_cast<float>(kWhite / 2) / static_cast<float>(pageW_),
              static_cast<float>(kWhite / 2) / static_cast<float>(pageH_)};
}

void PagePicture::keep(SDL_Renderer* renderer, TextureAtlas* atlas, SDL_Surface* surface) {
  release();
  w = surface->w;
  h = surface->h;
  if (atlas) slot = atlas->place(surface);
  if (slot) {
    x = slot->x;
    y = slot->y;
  } else if ((own = SDL_CreateTextureFromSurface(renderer, surface))) {
    // Too large for a page, or no page could take it this frame.
    SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);
    // Drawn shrunk (a window of another aspect, a glyph smaller than its texture): filter, not drop
    // pixels.
    SDL_SetTextureScaleMode(own, SDL_ScaleModeLinear);
  }
}

void PagePicture::release() {
  if (own) SDL_DestroyTexture(own);
  *this = PagePicture{};
}

SDL_Texture* PagePicture::texture(TextureAtlas* atlas) const {
  if (slot) return atlas ? atlas->use(*slot) : nullptr;
  return own;
}

std::size_t PagePicture::ownBytes() const { return own ? textureBytes(w, h) : 0; }

}  // namespace keyhole
