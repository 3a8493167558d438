/*
 * Picks one pixel size for the whole text, then breaks each paragraph into lines at that size. It
 * knows nothing of fonts: widths come from the caller's function, so the result is only as good as
 * that measurement. Breaks the text already had are kept, and new ones replace the spaces between
 * words.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <vector>

namespace keyhole {
namespace {

std::vector<std::string> split(const std::string& s, char at) {
  std::vector<std::string> parts;
  std::string::size_type from = 0;
  while (true) {
    const auto to = s.find(at, from);
    // Empty parts are kept: "a\n\nb" gives "a", "" and "b", so blank lines survive the layout.
    parts.push_back(s.substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (to == std::string::npos) return parts;
    from = to + 1;
  }
}

std::vector<std::string> words(const std::string& paragraph) {
  std::vector<std::string> out;
  for (std::string& w : split(paragraph, ' '))
    if (!w.empty()) out.push_back(std::move(w));
  return out;
}

}  // namespace

TextLines layoutText(const std::string& text, int pixelSize, int leastPixelSize, int wrapPx,
                     const std::function<int(const std::string&, int)>& width) {
  if (wrapPx <= 0 || text.empty()) return {text, pixelSize};
  const std::vector<std::string> paragraphs = split(text, '\n');
  // The size: the first from the look's own down to the least at which every word fits.
  int px = pixelSize;
  // A least size above pixelSize is clamped to it, which turns shrinking off. The loop stops at
  // the least size without testing it.
  const int least = std::min(pixelSize, std::max(1, leastPixelSize));
  for (; px > least; --px) {
    bool fits = true;
    for (const std::string& paragraph : paragraphs) {
      for (const std::string& word : words(paragraph)) {
        if (width(word, px) > wrapPx) {
          fits = false;
          break;
        }
      }
      if (!fits) break;
    }
    if (fits) break;
  }
  // Lines filled word by word; a paragraph's own spacing is kept where it does not break.
  std::string out;
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    if (p > 0) out += '\n';
    if (width(paragraphs[p], px) <= wrapPx) {
      out += paragraphs[p];
      continue;
    }
    std::string line;
    // At 10 pixels a character and wrapPx 50, "aa bb cc" gives "aa bb" (50) and then "cc". Runs of
    // spaces collapse here.
    for (const std::string& word : words(paragraphs[p])) {
      const std::string longer = line.empty() ? word : line + ' ' + word;
      if (line.empty() || width(longer, px) <= wrapPx) {
        line = longer;
      } else {
        out += line + '\n';
        line = word;
      }
    }
    out += line;
  }
  return {out, px};
}

}  // namespace keyhole
