// Nothing hides a caption: in every frame of every clip, no visible child's box crosses the text
// of the clip's own caption or of a caption drawn under it (an earlier child's), where the text
// really lies in its box (the name under a picture, a centred label). Panels that the code shows
// over a whole view only when called (the hint box, the pause layer) are left out.

#include <gtest/gtest.h>
#include <map>
#include <set>

#include "SceneWalk.h"

namespace keyhole::contenttest {
namespace {

// Shown over the view by the code, hidden while the view is played (the saved-game choice over the
// title's buttons, the hint box, the pause layer, the pay panels, the end).
const std::set<std::string> kOverlays = {"continue_btn1", "hintbox", "pauseBg", "hintpanel", "skippanel", "endbg"};

struct Caption {
  std::string owner;  // "" for the clip's own caption, else the child's instance name
  std::string text;
  Rect box;               // in the clip's units
  std::size_t depth = 0;  // children from this index on are drawn over it
};

class CaptionOverlap : public ::testing::TestWithParam<SceneFile> {};

TEST_P(CaptionOverlap, NoVisibleChildCrossesACaptionsText) {
  SceneWalk walk(GetParam());
  const SymbolLibrary& library = walk.library();
  std::set<std::string> owners;
  std::function<void(const std::string&, int)> reach = [&](const std::string& symbol, int depth) {
    if (!owners.insert(symbol).second || depth > 40) return;
    if (const SymbolDef* def = library.find(symbol))
      for (const Placement& p : def->placements) reach(p.symbol, depth + 1);
  };
  reach(library.rootSymbol(), 0);
  struct Fault {
    std::set<int> frames;
    std::set<std::string> texts;
  };
  std::map<std::string, Fault> faults;  // "clip: child crosses whose caption"
  int checked = 0;
  for (const std::string& owner : owners) {
    const SymbolDef* def = library.find(owner);
    if (!def || def->placements.empty()) continue;
    for (int frame = 1; frame <= def->frames; ++frame) {
      std::vector<const Placement*> children;
      for (const Placement& p : def->placements)
        if (p.spans(frame) && p.visible && !kOverlays.count(p.name)) children.push_back(&p);
      std::vector<Caption> captions;
      // `at` 0: every frame of the shown symbol.
      auto addCaptions = [&](const SymbolDef& shown, int at, const Matrix& m, const std::string& who,
                             std::size_t over) {
        if (!shown.look) return;
        const double scale = std::hypot(m.a, m.b);
        std::set<std::string> seen;
        const int first = at > 0 ? at : 1, last = at > 0 ? at : shown.frames;
        for (int f = first; f <= last; ++f) {
          for (const std::string& text : walk.textsAt(shown, f)) {
            if (!seen.insert(text).second) continue;
            const Rect box = walk.textBox(*shown.look, f, text, scale);
            if (!box.empty()) captions.push_back({who, text, m.apply(box), over});
          }
        }
      };
      addCaptions(*def, frame, Matrix{}, "", 0);
      for (std::size_t i = 0; i < children.size(); ++i) {
        // A child's caption in each of its own frames (a slot's item names, a wheel's digits).
        if (const SymbolDef* child = library.find(children[i]->symbol)) {
          const Placement& p = *children[i];
          addCaptions(*child, 0, Matrix::of(p.x, p.y, p.scaleX, p.scaleY, p.rotation), p.name, i + 1);
        }
      }
      for (const Caption& c : captions) {
        ++checked;
        for (std::size_t j = c.depth; j < children.size(); ++j) {
          const Placement& p = *children[j];
          const Rect box = Matrix::of(p.x, p.y, p.scaleX, p.scaleY, p.rotation).apply(walk.drawnBounds(p.symbol));
          // A hair of touching is no crossing.
          const Rect text{c.box.x + 0.5, c.box.y + 0.5, c.box.w - 1, c.box.h - 1};
          if (!box.intersects(text)) continue;
          const std::string whose = c.owner.empty() ? "its own caption" : c.owner + "'s caption";
          Fault& f = faults[owner + ": " + p.name + " (" + p.symbol + ") crosses " + whose];
          f.frames.insert(frame);
          f.texts.insert(c.text);
        }
      }
    }
  }
  for (const auto& [what, f] : faults) {
    std::string texts;
    for (const std::string& t : f.texts) texts += (texts.empty() ? "\"" : ", \"") + t + "\"";
    ADD_FAILURE() << what << " " << texts << " on " << frameList(f.frames);
  }
  if (!faults.empty()) ADD_FAILURE() << GetParam().name << ": " << faults.size() << " children over a caption";
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, CaptionOverlap, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace keyhole::contenttest
