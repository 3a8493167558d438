// Every caption of the shell and of every level can be read: its text has a contrast of at least
// 4.5:1 (relative luminance) against what it is drawn on, in every frame of every clip: the ground
// behind its lines (textFill), the look's own fill, or where the look has none, whatever was drawn
// under it (a room's wall or floor, a close-up's backdrop, a panel), down to the screen behind the
// scene. Each fault is listed with the instance, the caption and where it shows.

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

#include "SceneWalk.h"

namespace keyhole::contenttest {
namespace {

constexpr double kLeastContrast = 4.5;

struct Fault {
  std::string path;  // the first instance met
  std::set<std::string> instances;
  std::string text;
  std::uint32_t ink = 0, paper = 0;
  double ratio = 21;
  std::set<std::string> where;
};

// The worst contrast of the text's ink over the box the text takes, sampled across it.
std::pair<double, std::uint32_t> worstOver(const Visit& v, const Rect& stageText, std::uint32_t behind) {
  // A text with a ground of its own reads on that ground, whatever lies under the look.
  if (const auto ground = v.drawn.look->textFill) return {contrastRatio(v.drawn.look->textColor, *ground), *ground};
  std::vector<Drawn> under = *v.under;
  under.push_back(v.drawn);  // the look's own fill is under its caption
  double worst = 21;
  std::uint32_t paper = behind;
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 3; ++j) {
      const Point p{stageText.x + stageText.w * (0.1 + 0.2 * i), stageText.y + stageText.h * (0.2 + 0.3 * j)};
      const std::uint32_t colour = backdropAt(under, p, behind);
      const double ratio = contrastRatio(v.drawn.look->textColor, colour);
      if (ratio < worst) {
        worst = ratio;
        paper = colour;
      }
    }
  }
  return {worst, paper};
}

class CaptionContrast : public ::testing::TestWithParam<SceneFile> {};

TEST_P(CaptionContrast, EveryCaptionHasAContrastOfAtLeastFourAndAHalfToOneAgainstWhatIsBehindIt) {
  SceneWalk walk(GetParam());
  std::map<std::string, Fault> faults;  // by symbol and text: one line per caption as written
  int checked = 0;
  walk.visitLooks([&](const Visit& v) {
    const Look& look = *v.drawn.look;
    std::vector<std::string> texts = walk.textsAt(*v.def, v.frame);
    // A text field shows what the code writes in it: judged on its box.
    if (texts.empty() && look.kind == Look::Kind::Text) texts.push_back(look.w >= 40 ? "0:00" : "0");
    const double scale = std::hypot(v.drawn.m.a, v.drawn.m.b);
    for (const std::string& text : texts) {
      const Rect box = walk.textBox(look, v.frame, text, scale);
      if (box.empty()) continue;
      ++checked;
      const auto [ratio, paper] = worstOver(v, v.drawn.m.apply(box), walk.behind());
      if (ratio + 1e-9 >= kLeastContrast) continue;
      Fault& f = faults[v.def->name + ": \"" + text + "\""];
      if (f.path.empty()) f.path = v.path;
      f.instances.insert(v.path);
      if (ratio < f.ratio) {
        f.ratio = ratio;
        f.paper = paper;
      }
      f.text = text;
      f.ink = look.textColor;
      f.where.insert(v.where);
    }
  });
  for (const auto& [key, f] : faults) {
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << key << " " << hex(f.ink) << " on " << hex(f.paper) << " is " << f.ratio
        << ":1, under 4.5:1, at " << f.path;
    if (f.instances.size() > 1) out << " (and " << f.instances.size() - 1 << " more instances)";
    out << " on " << *f.where.begin();
    if (f.where.size() > 1) out << " (and " << f.where.size() - 1 << " more frames)";
    ADD_FAILURE() << out.str();
  }
  if (!faults.empty()) ADD_FAILURE() << GetParam().name << ": " << faults.size() << " captions under 4.5:1";
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, CaptionContrast, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace keyhole::contenttest
