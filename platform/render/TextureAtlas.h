#pragma once
// Shared pages the renderer's texts and picture glyphs are packed into, each page with a white
// block for plain fills, so that a screen is drawn from one texture or a few. A GL driver that
// rasterises in software copies its whole texture state at every switch of texture (some 30 KiB
// a switch, a few MiB a frame when every caption was a texture of its own). Owned by one Renderer
// and tied to its SDL renderer; the caches keep slots in it and check them before drawing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace keyhole {

class TextureAtlas {
 public:
  // Where a picture was put: its page, the pixels (without the clear border around them) and the
  // page's generation then. A slot holds until its page is reused for others.
  struct Slot {
    int page = -1;
    std::uint64_t generation = 0;
    int x = 0, y = 0, w = 0, h = 0;
  };
  // A texture and the texture coordinates of a point inside its white block.
  struct Fill {
    SDL_Texture* texture = nullptr;
    float u = 0, v = 0;
  };

  // Pages of pageW x pageH pixels, at most maxPages of them; a null renderer makes no pages
  // (every place() fails and the caches make textures of their own).
  TextureAtlas(SDL_Renderer* renderer, int pageW = 1024, int pageH = 512, int maxPages = 4);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // Copies the surface's pixels onto a page, with a clear pixel around them so smoothing at the
  // edges samples nothing of a neighbour. Where no page has room, the page drawn least lately is
  // emptied for it, even one this frame drew from (what it drew goes out before the pixels change),
  // at most once a frame; past that one more page opens. Nullopt when the picture is larger than a
  // page allows or no page can take it this frame.
  std::optional<Slot> place(SDL_Surface* surface);
  // Whether the slot's pixels are still on its page.
  bool holds(const Slot& slot) const;
  // The slot's page texture, marked drawn in this frame (null: the slot no longer holds).
  SDL_Texture* use(const Slot& slot);
  // The page drawn last (the first page before anything is): plain fills are drawn from its white
  // block so that they switch no texture. Null texture when there is no page.
  Fill fill();

  // Called once a frame, after it is drawn.
  void endFrame() { ++frame_; }

  int pages() const { return static_cast<int>(pages_.size()); }
  // The largest picture place() takes (its border not counted): a page wide, half a page high.
  int largestW() const { return pageW_ - 2; }
  int largestH() const { return pageH_ / 2 - 2; }

 private:
  struct Shelf {
    int y = 0, h = 0, x = 0;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    std::vector<Shelf> shelves;
    int top = 0;  // first row below the shelves
    std::uint64_t generation = 0;
    std::uint64_t lastDrawn = 0;  // frames count from 1: 0 is never
    std::uint64_t emptiedIn = 0;
  };
  bool openPage();
  void empty(Page& page);
  // The top left of a w x h place on the page (border included), or nullopt.
  std::optional<std::pair<int, int>> room(Page& page, int w, int h);

  SDL_Renderer* renderer_;
  int pageW_, pageH_, maxPages_;
  std::vector<Page> pages_;
  int last_ = 0;  // the page drawn last
  std::uint64_t frame_ = 1;
};

// A picture a cache keeps for drawing: on a page where it fits, else in a texture of its own, which
// it holds until release(). A plain value: the cache that keeps it calls release() when it drops it.
struct PagePicture {
  std::optional<TextureAtlas::Slot> slot;  // on a page; none: its own texture (or nothing)
  SDL_Texture* own = nullptr;
  int x = 0, y = 0, w = 0, h = 0;  // where it is in its texture

  // Puts the surface on a page of `atlas` (null: no pages) or else into a texture of its own,
  // smoothed when it is drawn scaled. Whatever it held before is released first.
  void keep(SDL_Renderer* renderer, TextureAtlas* atlas, SDL_Surface* surface);
  void release();
  // Its page went to other pictures since: it must be made again before it is drawn.
  bool lost(const TextureAtlas* atlas) const { return slot && (!atlas || !atlas->holds(*slot)); }
  // The texture to draw it from, its page marked drawn in this frame; null when none was made.
  SDL_Texture* texture(TextureAtlas* atlas) const;
  // The bytes of its own texture (a page's pictures count against no cache's budget).
  std::size_t ownBytes() const;
};

}  // namespace keyhole
