#pragma once
// Measures texts the way the renderer lays them out (same font, same wrapping), in pixels at the
// size asked, and says which characters the font has no glyph for. For content checks; owns its
// fonts, needs no window.

#include <map>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace keyhole {
struct FontApi;
}

namespace keyhole {

class TextMetrics {
 public:
  struct Size {
    int w = 0;
    int h = 0;
  };

  // "" finds the renderer's font (FontLocator).
  explicit TextMetrics(std::string fontPath = "");
  ~TextMetrics();
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;

  bool ready() const { return ttf_ != nullptr; }
  const std::string& fontPath() const { return fontPath_; }

  // The text's extent laid out as the renderer lays a caption out in its box (layoutText): broken
  // between words at `wrapPx` (0: only at newlines), at `pixelSize` or, where a word is wider than
  // the box, smaller down to `leastPx` (0: never smaller). {0, 0} for an empty text or without a
  // font. `drawnAt`, when given, gets the size it was laid out at.
  Size measure(const std::string& text, int pixelSize, int wrapPx = 0, int leastPx = 0, int* drawnAt = nullptr);

  // The characters of the UTF-8 `text` that the font cannot draw (a bad UTF-8 sequence counts as
  // U+FFFD), each once, in order of first appearance.
  std::vector<char32_t> missingGlyphs(const std::string& text);

 private:
  TTF_Font* font(int pixelSize);

  std::string fontPath_;
  const FontApi* ttf_ = nullptr;  // null: no font library or no font file
  std::map<int, TTF_Font*> fonts_;
};

// "U+0416" for a code point.
std::string codePointName(char32_t c);

}  // namespace keyhole
