/*
 * Walks text one UTF-8 sequence at a time: sequenceAt() decodes and checks a single sequence, and
 * the two scans step by the length it returns, each with its own answer to a 0.
 */
#include "platform/core/Utf8.h"

namespace keyhole::utf8 {

std::size_t sequenceAt(std::string_view text, std::size_t at, char32_t* codePoint) {
  if (at >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    if (codePoint) *codePoint = lead;
    return 1;
  }
  std::size_t n;
  char32_t value;
  char32_t least;  // below this the form is overlong
  if (lead >= 0xc2 && lead <= 0xdf) {
    n = 2, value = lead & 0x1f, least = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    n = 3, value = lead & 0x0f, least = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    n = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return 0;  // a continuation byte, 0xc0/0xc1 (always overlong) or past 0xf4
  }
  if (text.size() - at < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[at + i]);
    if ((c & 0xc0) != 0x80) return 0;
    value = (value << 6) | (c & 0x3f);
  }
  // The lead byte alone lets through 0xe0 0x80 0x80, which decodes to 0 and is below 0x800, and
  // 0xf4 0x90 0x80 0x80, which comes to 0x110000.
  if (value < least || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) return 0;
  if (codePoint) *codePoint = value;
  return n;
}

std::size_t firstInvalid(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t n = sequenceAt(text, at);
    if (n == 0) return at;
    at += n;
  }
  return std::string_view::npos;
}

std::size_t length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    const std::size_t n = sequenceAt(text, at);
    // A bad byte still moves the scan on by one, since a step of 0 would never end the loop.
    at += n ? n : 1;
  }
  return count;
}

}  // namespace keyhole::utf8
