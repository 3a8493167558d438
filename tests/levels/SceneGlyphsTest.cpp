// Every glyph look of every scene in the tree (the shell's and each level's, found by globbing, so
// a new level is checked by existing) names pictures the colour emoji font has: a code point it
// lacks would draw as a caption box on every player's screen.

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/display/GlyphCodes.h"
#include "platform/render/FontLocator.h"
#include "platform/render/GlyphCache.h"
#include "platform/timeline/SceneSource.h"

namespace keyhole {
namespace {

namespace fs = std::filesystem;

// The shell's scene and each level's source: levels/*/scene.json and the test levels'.
std::vector<std::string> sceneFiles() {
  const fs::path root = KEYHOLE_SOURCE_DIR;
  std::vector<std::string> out{(root / "assets/shell.json").string()};
  for (const fs::path& folder : {root / "levels", root / "tests/levels"}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      const fs::path scene = entry.path() / "scene.json";
      if (entry.is_directory() && fs::is_regular_file(scene)) out.push_back(scene.string());
    }
  }
  return out;
}

struct GlyphUse {
  std::string where;  // "symbol Key" or "symbol Chest frame 2"
  std::string codes;
};

std::vector<GlyphUse> glyphUses(const nlohmann::json& scene) {
  std::vector<GlyphUse> out;
  for (const auto& [name, symbol] : scene.at("symbols").items()) {
    if (!symbol.contains("look")) continue;
    const auto& look = symbol["look"];
    if (look.value("kind", "") != "glyph") continue;
    if (!look.value("glyph", "").empty()) out.push_back({"symbol " + name, look.value("glyph", "")});  // "": none
    if (look.contains("frameGlyphs"))
      for (const auto& [frame, codes] : look["frameGlyphs"].items())
        out.push_back({"symbol " + name + " frame " + frame, codes.get<std::string>()});
  }
  return out;
}

TEST(SceneGlyphs, EveryGlyphLookNamesPicturesTheFontHas) {
  const std::string fontPath = findGlyphFontFile();
  ASSERT_FALSE(fontPath.empty()) << "the colour emoji font is missing (tools/install-deps.sh)";
  GlyphCache font(nullptr, fontPath);
  ASSERT_TRUE(font.ready()) << font.error();
  const std::vector<std::string> files = sceneFiles();
  ASSERT_GE(files.size(), 3u) << "the shell scene, level 1 and the test level at least";
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    ExpandedScene scene = expandSceneFile(file);
    for (const GlyphUse& use : glyphUses(scene.document)) {
      std::string why;
      std::optional<std::u32string> codes = parseGlyphCodes(use.codes, &why);
      ASSERT_TRUE(codes) << use.where << ": " << why;
      EXPECT_TRUE(font.provides(*codes)) << use.where << ": the font has no picture for " << use.codes;
    }
  }
}

}  // namespace
}  // namespace keyhole
