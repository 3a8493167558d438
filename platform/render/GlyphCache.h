#pragma once
// Picture glyph textures for the renderer, drawn once per glyph from the colour emoji font at its
// own strike size (the renderer scales them to each look's size) and kept while they are drawn, on
// the renderer's shared texture pages where they fit (else as textures of their own), within a
// budget: glyphs not drawn lately go once there are several, then the least recently
// drawn while they hold too many bytes. Owned by one Renderer and tied to its SDL renderer.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/render/TextureAtlas.h"
#include "platform/render/TextureBudget.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace keyhole {
struct FontApi;
}

namespace keyhole {

class GlyphCache {
 public:
  struct Glyph {
    SDL_Texture* texture = nullptr;  // null: the font is missing or lacks a code point
    int x = 0;                       // where the glyph is in the texture (a page holds many)
    int y = 0;
    int w = 0;
    int h = 0;
  };
  // The colour emoji font's only bitmap strike; the font is opened at it and scaled when drawn.
  static constexpr int kStrikePx = 109;

  // `fontPath` "" or a file that cannot be opened: every glyph is null (ready() false, error() why).
  // The font opens when first needed.
  // A null renderer serves provides() alone (content checks). Without `atlas` every glyph gets a
  // texture of its own.
  GlyphCache(SDL_Renderer* renderer, std::string fontPath, TextureAtlas* atlas = nullptr);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Both open the font if it is not yet (it opens on first need).
  bool ready() const;
  const std::string& error() const;

  // Whether the font draws every code point of the glyph.
  bool provides(const std::u32string& glyph) const;
  // The glyph's texture in full colour, at least `sidePx` target pixels on its longer side (0:
  // the strike's own size), scaled down from the strike to the next power of two: textures of
  // small glyphs are a fraction of the strike's. Null when not ready or a code point is missing
  // (said once per glyph).
  Glyph get(const std::u32string& glyph, int sidePx = 0);
  // The longer side of the texture get() makes for `sidePx`.
  static int texturePx(int sidePx);

  // Called once a frame: drops textures not drawn for a while when the cache has grown, and the
  // least recently drawn while it is over its byte budget (never one drawn this frame).
  void endFrame();
  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }  // of the glyphs' own textures (4 per pixel)

  // A strike-sized texture is about 70 KiB (most are a quarter of that or less), and a screen
  // shows a few dozen at most (tests make the limits small).
  void setLimits(TextureBudget limits) { limits_ = limits; }

 private:
  struct Entry {
    PagePicture picture;
    std::uint64_t lastUsed = 0;
  };

  void openFont() const;
  using Key = std::pair<std::u32string, int>;  // the glyph and its texture's longer side
  void drop(std::map<Key, Entry>::iterator it);
  // Draws the glyph from the font into the entry (onto a page where it fits).
  void rasterise(const Key& key, Entry& entry);
  Glyph drawnFrom(const Entry& entry);  // the entry's glyph, its page marked drawn

  SDL_Renderer* renderer_;
  std::string fontPath_;
  TextureAtlas* atlas_;
  // Opened on first need (const lookups included), so these change behind const.
  mutable bool tried_ = false;
  mutable std::string error_;
  mutable const FontApi* ttf_ = nullptr;
  mutable TTF_Font* font_ = nullptr;
  std::map<Key, Entry> entries_;
  std::set<std::u32string> missing_;  // glyphs the font lacks (said once)
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
  TextureBudget limits_{32, 120, 3u << 20};
};

}  // namespace keyhole
