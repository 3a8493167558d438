/*
 * Builds ordered lists of font paths and picks the first that names a regular file. The text and
 * glyph searches differ only in their environment variable and paths, and share firstFile, which
 * does the file system checks. Nothing is cached, so each call reads the environment and tests the
 * paths again.
 */
#include "platform/render/FontLocator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace keyhole {

#ifndef KEYHOLE_DEFAULT_ASSET_DIR
// A relative fallback, resolved against the working directory of the process.
#define KEYHOLE_DEFAULT_ASSET_DIR "assets"
#endif

std::vector<std::string> fontCandidates() {
  std::vector<std::string> out;
  // An empty variable counts as unset. A set one only goes first: if its file is missing, the
  // later paths are still tried.
  if (const char* env = std::getenv("KEYHOLE_FONT"); env && *env) out.emplace_back(env);
  out.push_back(std::string(KEYHOLE_DEFAULT_ASSET_DIR) + "/fonts/DejaVuSans.ttf");
  for (const char* p : {
           "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
           "/usr/share/fonts/TTF/DejaVuSans.ttf",
           "/usr/share/fonts/dejavu/DejaVuSans.ttf",
           "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
           "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
           "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
           "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
           "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
       }) {
    out.emplace_back(p);
  }
  return out;
}

std::vector<std::string> glyphFontCandidates() {
  std::vector<std::string> out;
  if (const char* env = std::getenv("KEYHOLE_GLYPH_FONT"); env && *env) out.emplace_back(env);
  out.push_back(std::string(KEYHOLE_DEFAULT_ASSET_DIR) + "/fonts/NotoColorEmoji.ttf");
  for (const char* p : {
           "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
           "/usr/share/fonts/noto/NotoColorEmoji.ttf",
           "/usr/share/fonts/google-noto-color-emoji/NotoColorEmoji.ttf",
           "/usr/share/fonts/noto-emoji/NotoColorEmoji.ttf",
           "/usr/share/fonts/TTF/NotoColorEmoji.ttf",
       }) {
    out.emplace_back(p);
  }
  return out;
}

namespace {
std::string firstFile(const std::vector<std::string>& candidates, std::vector<std::string>* tried) {
  for (const auto& path : candidates) {
    std::error_code ec;
    // With an error_code, a path that cannot be examined counts as false instead of throwing, so
    // the search goes on.
    if (std::filesystem::is_regular_file(path, ec)) return path;
    // Appends without clearing, so whatever the caller's list already held stays in front.
    if (tried) tried->push_back(path);
  }
  return "";
}
}  // namespace

std::string findFontFile(std::vector<std::string>* tried) { return firstFile(fontCandidates(), tried); }

std::string findGlyphFontFile(std::vector<std::string>* tried) { return firstFile(glyphFontCandidates(), tried); }

}  // namespace keyhole
