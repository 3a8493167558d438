#pragma once
// Text textures for the renderer, made once per (text, pixel size, colour, wrap width, alignment)
// and kept while they are drawn; fonts opened once per pixel size. Owned by one Renderer and tied
// to its SDL renderer.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace keyhole {

class TextCache {
 public:
  struct Text {
    SDL_Texture* texture = nullptr;  // null when nothing could be drawn
    int w = 0;
    int h = 0;
  };
  enum class Align { Left, Center, Right };

  // `fontPath` "" means no font: every text is empty (the renderer already said why).
  TextCache(SDL_Renderer* renderer, std::string fontPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture for a text (the colour is part of the key: it is ready to copy). wrapPx 0: no
  // wrapping, newlines still break lines.
  Text get(const std::string& text, int pixelSize, std::uint32_t rgb, int wrapPx, Align align);

  // Called once a frame: drops textures not drawn for a while when the cache has grown.
  void endFrame();
  std::size_t size() const { return entries_.size(); }

 private:
  using Key = std::tuple<std::string, int, std::uint32_t, int, int>;
  struct Entry {
    Text text;
    std::uint64_t lastUsed = 0;
  };
  TTF_Font* font(int pixelSize);

  SDL_Renderer* renderer_;
  std::string fontPath_;
  bool ttfReady_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace keyhole
