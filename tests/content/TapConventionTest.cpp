// The one convention for tappable spots and decoration (levels/CONTENT.md), in every level's scene:
// whatever a player taps (a close-up's hotspot zoom<K>, a room button main<N>, an object<N> to pick
// up, a back button, the tap part `mc`/`btn` of a clip: a lid, a cork, a cloth) has the yellow
// outline, and a view's background and the holders objects lie on never have it.

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <regex>

#include "ContentFixture.h"

namespace keyhole::contenttest {
namespace {

constexpr const char* kTappable = "#ffff00";

std::string outlineOf(const nlohmann::json& symbols, const std::string& symbol) {
  if (!symbols.contains(symbol) || !symbols[symbol].contains("look")) return "";
  std::string outline = symbols[symbol]["look"].value("outline", "");
  std::transform(outline.begin(), outline.end(), outline.begin(), [](unsigned char c) { return std::tolower(c); });
  return outline;
}

class TapConvention : public ::testing::TestWithParam<SceneFile> {};

TEST_P(TapConvention, TappableSpotsHaveTheYellowOutlineAndDecorationNever) {
  const auto scene = readScene(GetParam().path);
  const auto& symbols = scene["symbols"];
  const std::regex tappable("(zoom|main|object)[0-9]+|backbtn|mc|btn[0-9]*");
  int spots = 0;
  for (const auto& [owner, def] : symbols.items()) {
    if (def.value("class", "") == "ObjectHolder") {
      EXPECT_NE(outlineOf(symbols, owner), kTappable) << owner << " holds objects: decoration";
    }
    if (!def.contains("placements")) continue;
    for (const auto& p : def["placements"]) {
      const std::string name = p.value("name", ""), symbol = p.value("symbol", "");
      const bool drawn = symbols.contains(symbol) && symbols[symbol].contains("look") &&
                         !symbols[symbol]["look"].value("caption", "").empty();
      if (std::regex_match(name, tappable) && (drawn || name.rfind("zoom", 0) == 0 || name.rfind("main", 0) == 0)) {
        ++spots;
        EXPECT_EQ(outlineOf(symbols, symbol), kTappable) << owner << "." << name << " (" << symbol << ") is tappable";
      } else if (name == "bg") {
        EXPECT_NE(outlineOf(symbols, symbol), kTappable)
            << owner << "." << name << " (" << symbol << ") is a background";
      }
    }
  }
  EXPECT_GT(spots, 0);
}

std::vector<SceneFile> levelScenes() {
  std::vector<SceneFile> scenes = shippedScenes();
  scenes.erase(scenes.begin());  // the shell is no level
  return scenes;
}

INSTANTIATE_TEST_SUITE_P(Levels, TapConvention, ::testing::ValuesIn(levelScenes()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace keyhole::contenttest
