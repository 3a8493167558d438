#pragma once
// The code points of a picture glyph as a scene file writes them ("1F511", "1F6AA FE0F": hex code
// points apart by spaces) and their UTF-8 form for the font renderer. Free functions; no state.

#include <optional>
#include <string>

namespace keyhole {

// At most this many code points in one glyph (a picture plus its selectors or joined parts).
inline constexpr std::size_t kMaxGlyphCodePoints = 8;

// The code points, or nothing with `why` set ("2 is not a code point", "empty"). Refused: anything
// but 1 to 6 hex digits per code point, surrogates, control characters, values above U+10FFFF and
// more than kMaxGlyphCodePoints.
std::optional<std::u32string> parseGlyphCodes(const std::string& text, std::string* why = nullptr);

// "1F511 FE0F": the form parseGlyphCodes reads (for messages).
std::string glyphCodesText(const std::u32string& glyph);

// The UTF-8 bytes of the code points (all valid: parseGlyphCodes refused the rest).
std::string glyphUtf8(const std::u32string& glyph);

}  // namespace keyhole
