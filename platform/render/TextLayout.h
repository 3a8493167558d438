#pragma once
// How a caption is broken into lines in its box: between words only, at its own pixel size, or
// smaller (never below a least size) where a word is wider than the box, so that no word is ever
// cut. The renderer's text cache and the content checks' metrics both lay texts out with it, each
// measuring with its own copy of the font.

#include <functional>
#include <string>

namespace keyhole {

// No text is drawn smaller than this on the 800 x 480 stage.
constexpr int kLeastTextPixels = 12;

struct TextLines {
  std::string text;  // the lines joined by '\n'
  int pixelSize = 0;
};

// `width(s, px)`: the drawn width of `s` at `px`. `wrapPx` 0: lines break only at newlines. The
// size shrinks from `pixelSize` down to `leastPixelSize` until the widest word fits `wrapPx`; a
// word wider than the box even at the least size stands alone on its line, whole.
TextLines layoutText(const std::string& text, int pixelSize, int leastPixelSize, int wrapPx,
                     const std::function<int(const std::string&, int)>& width);

}  // namespace keyhole
