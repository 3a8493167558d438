/*
 * Converts picture glyphs between hex text, code points and UTF-8. parseGlyphCodes does all the
 * checking and stops at the first bad word. The two writers check nothing and rely on its result.
 */
#include "platform/display/GlyphCodes.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace keyhole {

std::optional<std::u32string> parseGlyphCodes(const std::string& text, std::string* why) {
  auto refuse = [&](const std::string& reason) -> std::optional<std::u32string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  std::u32string out;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    // Six hex digits fill at most 24 bits, so the sum below cannot overflow.
    if (word.size() > 6) return refuse(word + " is not a code point (1 to 6 hex digits)");
    std::uint32_t value = 0;
    for (char c : word) {
      if (!std::isxdigit(static_cast<unsigned char>(c)))
        return refuse(word + " is not a code point (1 to 6 hex digits)");
      // "1F" goes 1, then 1 * 16 + 15 = 31.
      value = value * 16 + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                          ? c - '0'
                                                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    if (value > 0x10FFFF) return refuse(word + " is past the last code point 10FFFF");
    // Surrogates are halves of UTF-16 pairs and have no valid UTF-8 form.
    if (value >= 0xD800 && value <= 0xDFFF) return refuse(word + " is a surrogate, not a character");
    if (value < 0x20 || (value >= 0x7F && value < 0xA0)) return refuse(word + " is a control character");
    out.push_back(static_cast<char32_t>(value));
    // Tested after the push, so eight code points pass and the ninth is refused.
    if (out.size() > kMaxGlyphCodePoints)
      return refuse("more than " + std::to_string(kMaxGlyphCodePoints) + " code points");
  }
  // Reached for empty text and for text of spaces alone.
  if (out.empty()) return refuse("no code point given");
  return out;
}

std::string glyphCodesText(const std::u32string& glyph) {
  std::string out;
  char buf[16];
  for (char32_t c : glyph) {
    std::snprintf(buf, sizeof buf, "%s%X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += buf;
  }
  return out;
}

std::string glyphUtf8(const std::u32string& glyph) {
  std::string out;
  for (char32_t c : glyph) {
    const auto v = static_cast<std::uint32_t>(c);
    if (v < 0x80) {
      out += static_cast<char>(v);
    } else if (v < 0x800) {
      // Two bytes: U+00E9 gives C3 (its top bits, 3) and A9 (its low six bits, 29 hex).
      out += static_cast<char>(0xC0 | (v >> 6));
      out += static_cast<char>(0x80 | (v & 0x3F));
    } else if (v < 0x10000) {
      out += static_cast<char>(0xE0 | (v >> 12));
      out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (v & 0x3F));
    } else {
      // Four bytes: U+1F511 becomes F0 9F 94 91.
      out += static_cast<char>(0xF0 | (v >> 18));
      out += static_cast<char>(0x80 | ((v >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (v & 0x3F));
    }
  }
  return out;
}

}  // namespace keyhole
