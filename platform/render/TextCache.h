#pragma once
// Text pictures for the renderer, made once per (text, pixel size, colour, wrap width, alignment)
// and kept while they are drawn, on the renderer's shared texture pages where they fit (else as
// textures of their own); fonts opened once per pixel size. Both are bounded: texts not drawn
// lately go first once there are many or their own textures hold too many bytes, then the least
// recently drawn; fonts of sizes not used lately are closed beyond a few. Owned by one Renderer and
// tied to its SDL renderer.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/TextureAtlas.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace keyhole {
struct FontApi;
}

namespace keyhole {

class TextCache {
 public:
  struct Text {
    SDL_Texture* texture = nullptr;  // null when nothing could be drawn
    int x = 0;                       // where the text is in the texture (a page holds many)
    int y = 0;
    int w = 0;
    int h = 0;
    int pixelSize = 0;  // what it was drawn at (smaller than asked where a word would not fit)
  };
  enum class Align { Left, Center, Right };

  // `fontPath` "" means no font: every text is empty (the renderer already said why). Without
  // `atlas` every text gets a texture of its own.
  TextCache(SDL_Renderer* renderer, std::string fontPath, TextureAtlas* atlas = nullptr);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture for a text (the colour is part of the key: it is ready to copy), laid out by
  // layoutText: broken between words at wrapPx (0: only at newlines), shrunk down to leastPx where
  // a word is wider than that (0: never shrunk).
  Text get(const std::string& text, int pixelSize, std::uint32_t rgb, int wrapPx, Align align, int leastPx = 0);

  // Called once a frame: drops textures not drawn for a while when the cache has grown, and the
  // least recently drawn while it is over its byte budget (never one drawn this frame).
  void endFrame();
  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }  // of the texts' own textures (4 per pixel)
  std::size_t openFonts() const { return fonts_.size(); }

  // The limits (tests make them small).
  struct Limits {
    // A screen draws a few dozen texts together; these hold a few screens back. The pages bound
    // their own memory: the byte budget is for texts too large for a page.
    std::size_t keepEntries = 128;     // below this many nothing is dropped for age
    std::uint64_t unusedFrames = 120;  // "not drawn lately"
    std::size_t maxBytes = 8u << 20;   // own texture bytes kept at most (between frames)
    std::size_t maxFonts = 6;          // font sizes kept open
  };
  void setLimits(Limits limits) { limits_ = limits; }

 private:
  using Key = std::tuple<std::string, int, std::uint32_t, int, int, int>;
  struct Entry {
    PagePicture picture;
    int pixelSize = 0;  // what it was drawn at
    std::uint64_t lastUsed = 0;
  };
  struct Font {
    TTF_Font* font = nullptr;  // null: could not be opened (said once)
    std::uint64_t lastUsed = 0;
  };
  TTF_Font* font(int pixelSize);
  void drop(std::map<Key, Entry>::iterator it);
  // Lays the text out and draws it into the entry (onto a page where it fits).
  void rasterise(const Key& key, Entry& entry);
  Text drawnFrom(const Entry& entry);  // the entry's text, its page marked drawn

  SDL_Renderer* renderer_;
  std::string fontPath_;
  TextureAtlas* atlas_;
  const FontApi* ttf_ = nullptr;  // null: no text (said once)
  std::map<int, Font> fonts_;
  std::map<Key, Entry> entries_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
  Limits limits_;
};

}  // namespace keyhole
