// Every caption of the shell's scene and of every level's scene (found by globbing levels/*/, so a
// new level is checked by being there) fits its box at its font size, in every text it can show
// (each frame's, each language's), and no text is drawn below 12 px on the 800 x 480 stage. Texts
// are measured as the renderer lays them out: broken between words, shrunk (never below 12 px) where
// a word is wider than the box; a word that is wider even then fails.

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <set>

#include "ContentFixture.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextMetrics.h"

namespace keyhole::contenttest {
namespace {

constexpr double kSmallestText = kLeastTextPixels;  // stage pixels

// The smallest scale each symbol is drawn at: the product of the placement scales on the way down
// from the root (symbols that no placement reaches, made in code, at 1).
std::map<std::string, double> smallestScales(const nlohmann::json& scene) {
  std::map<std::string, double> scale;
  const auto& symbols = scene["symbols"];
  std::vector<std::string> todo{scene.value("root", "")};
  scale[todo.front()] = 1;
  while (!todo.empty()) {
    const std::string at = todo.back();
    todo.pop_back();
    if (!symbols.contains(at) || !symbols[at].contains("placements")) continue;
    for (const auto& p : symbols[at]["placements"]) {
      const double own = p.value("scale", 1.0);
      const double s = scale[at] * own;
      const std::string child = p.value("symbol", "");
      auto it = scale.find(child);
      if (it == scale.end() || s < it->second - 1e-9) {
        scale[child] = s;
        todo.push_back(child);
      }
    }
  }
  return scale;
}

// The captions a glyph look shows only under its picture (on frames with a glyph); a frame
// without one shows its caption as a box's.
std::set<std::string> namesUnderPictures(const nlohmann::json& def) {
  std::set<std::string> named, boxed;
  if (!def.contains("look") || def["look"].value("kind", "") != "glyph") return named;
  const auto& look = def["look"];
  const auto empty = nlohmann::json::object();
  const auto& captions = look.contains("frameCaptions") ? look["frameCaptions"] : empty;
  const auto& glyphs = look.contains("frameGlyphs") ? look["frameGlyphs"] : empty;
  const std::string glyph = look.value("glyph", "");
  const int frames = def.value("frames", 1);
  for (int frame = 1; frame <= frames; ++frame) {
    const std::string key = std::to_string(frame);
    const std::string text = captions.contains(key) ? captions[key].get<std::string>() : look.value("caption", "");
    const bool pictured = glyphs.contains(key) ? !glyphs[key].get<std::string>().empty() : !glyph.empty();
    (pictured ? named : boxed).insert(text);
  }
  for (const std::string& t : boxed) named.erase(t);
  return named;
}

class CaptionFit : public ::testing::TestWithParam<SceneFile> {};

TEST_P(CaptionFit, EveryCaptionFitsItsBoxAndNoTextIsBelowTwelvePixels) {
  TextMetrics metrics;
  ASSERT_TRUE(metrics.ready()) << "no font: install fonts-dejavu-core";
  const SceneFile& file = GetParam();
  const auto scene = readScene(file.path);
  const auto scales = smallestScales(scene);
  int checked = 0;
  for (const auto& [symbol, def] : scene["symbols"].items()) {
    if (!def.contains("look")) continue;
    const auto& look = def["look"];
    const std::vector<std::string> texts = textsOf(file.name, symbol, def);
    const bool textField = look.value("kind", "") == "text";
    if (texts.empty() && !textField) continue;
    auto s = scales.find(symbol);
    const double scale = s == scales.end() ? 1.0 : s->second;
    const double size = look.value("fontSize", 14.0);
    EXPECT_GE(size * scale + 1e-9, kSmallestText)
        << symbol << ": text of " << size << " px at scale " << scale << " is too small to read";
    const double w = look.value("w", 0.0), h = look.value("h", 0.0);
    const std::set<std::string> named = namesUnderPictures(def);
    for (const std::string& text : texts) {
      ++checked;
      const int px = static_cast<int>(std::lround(size));
      // The renderer shrinks a text whose word is wider than its box, down to 12 px on the stage.
      const int least = static_cast<int>(std::ceil(kSmallestText / scale - 1e-9));
      const auto extent = metrics.measure(text, px, w > 0 ? static_cast<int>(std::lround(w)) : 0, least);
      // A picture's name that does not fit across is not drawn: the picture shows alone.
      if (w > 0 && !named.count(text)) {
        EXPECT_LE(extent.w, w + 0.5) << symbol << ": \"" << text << "\" is wider than its box";
      }
      if (h > 0) {
        EXPECT_LE(extent.h, h + 0.5) << symbol << ": \"" << text << "\" (" << extent.h << " px high) spills out of its "
                                     << h << " px box";
      }
    }
  }
  EXPECT_GT(checked, 0) << file.path;
}

INSTANTIATE_TEST_SUITE_P(Shipped, CaptionFit, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace keyhole::contenttest
