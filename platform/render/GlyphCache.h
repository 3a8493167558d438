#pragma once
// Picture glyph textures for the renderer, drawn once per glyph from the colour emoji font at its
// own strike size (the renderer scales them to each look's size) and kept while they are drawn.
// Owned by one Renderer and tied to its SDL renderer.

#include <cstdint>
#include <map>
#include <string>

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
    int w = 0;
    int h = 0;
  };
  // The colour emoji font's only bitmap strike; the font is opened at it and scaled when drawn.
  static constexpr int kStrikePx = 109;

  // `fontPath` "" or a file that cannot be opened: every glyph is null (ready() false, error() why).
  // The font opens when first needed.
  // A null renderer serves provides() alone (content checks).
  GlyphCache(SDL_Renderer* renderer, std::string fontPath);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Both open the font if it is not yet (it opens on first need).
  bool ready() const;
  const std::string& error() const;

  // Whether the font draws every code point of the glyph.
  bool provides(const std::u32string& glyph) const;
  // The glyph's texture in full colour; null when not ready or a code point is missing (said once
  // per glyph).
  Glyph get(const std::u32string& glyph);

  // Called once a frame: drops textures not drawn for a while when the cache has grown.
  void endFrame();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Glyph glyph;
    std::uint64_t lastUsed = 0;
  };

  void openFont() const;

  SDL_Renderer* renderer_;
  std::string fontPath_;
  // Opened on first need (const lookups included), so these change behind const.
  mutable bool tried_ = false;
  mutable std::string error_;
  mutable const FontApi* ttf_ = nullptr;
  mutable TTF_Font* font_ = nullptr;
  std::map<std::u32string, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace keyhole
