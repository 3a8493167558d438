#include "platform/core/OneLine.h"

#include "platform/core/Utf8.h"

namespace keyhole {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void hexEscape(std::string& out, unsigned char c) {
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 0xf];
}

}  // namespace

std::string oneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x80) {
      char32_t cp = 0;
      const std::size_t n = utf8::sequenceAt(text, at, &cp);
      if (n == 0) {
        hexEscape(out, c);  // not UTF-8: the raw byte would reach the terminal as it is
        ++at;
      } else if (cp < 0xa0) {
        // The C1 controls: a terminal may take U+009B as the start of a control sequence.
        out += "\\u00";
        out += kHex[cp >> 4];
        out += kHex[cp & 0xf];
        at += n;
      } else {
        out.append(text.substr(at, n));
        at += n;
      }
      continue;
    }
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          hexEscape(out, c);
        } else {
          out += static_cast<char>(c);
        }
    }
    ++at;
  }
  return out;
}

std::string cutInput(std::string_view text, std::size_t max) {
  if (text.size() <= max) return std::string(text);
  std::size_t end = 0;
  // Whole sequences only; a bad byte counts as one, so the cut always moves on.
  while (end < text.size()) {
    const std::size_t n = utf8::sequenceAt(text, end);
    const std::size_t step = n ? n : 1;
    if (end + step > max) break;
    end += step;
  }
  return std::string(text.substr(0, end)) + "...[cut: " + std::to_string(text.size()) + " bytes]";
}

std::string quotedInput(std::string_view text, std::size_t max) { return "\"" + cutInput(text, max) + "\""; }

}  // namespace keyhole
