#pragma once
// Finds the TrueType font the renderer draws every text with: $KEYHOLE_FONT when set, then the
// app's own assets/fonts, then the usual system places of a few common sans fonts. Used by the
// renderer; no state. The colour emoji font that glyph looks draw from is found the same way:
// $KEYHOLE_GLYPH_FONT, assets/fonts, then where Debian's fonts-noto-color-emoji and others put it.

#include <string>
#include <vector>

namespace keyhole {

// The candidate files, in the order they are tried.
std::vector<std::string> fontCandidates();

// The first candidate that exists and is a regular file, or "" (then `tried` lists every place).
std::string findFontFile(std::vector<std::string>* tried = nullptr);

// The same for the colour emoji font.
std::vector<std::string> glyphFontCandidates();
std::string findGlyphFontFile(std::vector<std::string>* tried = nullptr);

}  // namespace keyhole
