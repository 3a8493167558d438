#pragma once
// Finds the TrueType font the renderer draws every text with: $KEYHOLE_FONT when set, then the
// app's own assets/fonts, then the usual system places of a few common sans fonts. Used by the
// renderer; no state.

#include <string>
#include <vector>

namespace keyhole {

// The candidate files, in the order they are tried.
std::vector<std::string> fontCandidates();

// The first candidate that exists and is a regular file, or "" (then `tried` lists every place).
std::string findFontFile(std::vector<std::string>* tried = nullptr);

}  // namespace keyhole
