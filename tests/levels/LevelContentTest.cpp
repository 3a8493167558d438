// Every level that is built, by existing: its definition agrees with its scene (every view a row
// names is a label of the game clip, every instance a row hides lies on its view (a room that
// ends its set-up at an absent instance may name hotspots and highlights of other views), every drop
// target on its rule's view, every item a table names has its object and views; no view in two
// rows and no two labels on one frame), and its hostless playthrough reaches "end" silently with
// its store emptied.

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineClasses.h"
#include "engine/SlotGroupRule.h"
#include "levels/LevelCatalogue.h"
#include "levelstate/Data.h"
#include "platform/host/PlayRunner.h"
#include "platform/timeline/ClassRegistry.h"
#include "platform/timeline/SymbolLibrary.h"
#include "puzzles/LevelPackage.h"
#include "tests/support/LevelRuntime.h"
#include "tests/support/ScenePlacements.h"

namespace keyhole::levelcontent {
namespace {

using testsupport::readFile;
using testsupport::readScene;

// The drop rules of a table, group slots flattened.
std::vector<DropRule> dropRows(const DropTable& table) {
  std::vector<DropRule> rows;
  for (const auto& r : table.rules()) {
    if (auto* single = dynamic_cast<const SingleDrop*>(r.get())) rows.push_back(single->rule());
    if (auto* group = dynamic_cast<const SlotGroup*>(r.get())) {
      for (const DropRule& slot : group->rule().slots) rows.push_back(slot);
    }
  }
  return rows;
}

class LevelContent : public ::testing::TestWithParam<CatalogueEntry>, protected testsupport::ScenePlacements {
 protected:
  void SetUp() override {
    def_ = std::make_shared<const LevelDefinition>(GetParam().definition());
    ClassRegistry classes;
    registerLevelClasses(classes, def_);
    registerEngineClasses(classes);
    lib_ = SymbolLibrary::load(readScene(GetParam().scene), GetParam().scene, std::move(classes));
    // The game clip: the root's `gameMc`, of the definition's class.
    if (const SymbolDef* root = lib_->find(lib_->rootSymbol())) {
      for (const Placement& p : root->placements) {
        if (p.name == "gameMc") game_ = lib_->find(p.symbol);
      }
    }
    ASSERT_NE(game_, nullptr) << "the root places no gameMc";
    ASSERT_EQ(game_->className, def_->gameClass);
  }

  std::shared_ptr<const LevelDefinition> def_;
};

TEST_P(LevelContent, DefinitionAgreesWithTheScene) {
  const LevelDefinition& d = *def_;
  std::vector<std::string> problems;
  auto check = [&](bool holds, const std::string& what) {
    if (!holds) problems.push_back(what);
  };

  // Every row's view exists, once.
  std::map<std::string, int> rows;
  const std::regex viewPart("(zoom|main|zom|zomhit|zomp|zomop)[1-9][0-9]*");
  auto view = [&](const std::string& label, const std::vector<HideRule>& hides, bool stopAtMissing = false) {
    ++rows[label];
    check(frameOf(label) != 0, "no view " + label);
    for (const HideRule& rule : hides) {
      for (const std::string& name : rule.instances) {
        bool named = stopAtMissing && std::regex_match(name, viewPart);
        check(named || placedOn(frameOf(label), name, false), label + " does not place " + name);
      }
    }
  };
  for (const RoomEntry& r : d.rooms) view(r.label, r.hides, r.stopAtMissing);
  for (const CloseUpEntry& c : d.closeUps) {
    view(c.label, c.hides);
    check(frameOf(c.back) != 0, c.label + " goes back to no view " + c.back);
  }
  for (const InspectionEntry& i : d.inspections) view(i.label, i.hides);
  for (const auto& [label, step] : d.viewSteps) check(frameOf(label) != 0, "a view step for no view " + label);
  for (const auto& [label, count] : rows) check(count == 1, label + " has " + std::to_string(count) + " rows");
  std::map<int, std::string> frames;
  for (const auto& [label, frame] : game_->labels) {
    auto [at, fresh] = frames.emplace(frame, label);
    check(fresh, "frame " + std::to_string(frame) + " has two labels: " + at->second + " and " + label);
  }
  for (int frame : d.hintOffFrames) {
    check(frame >= 1 && frame < game_->frames, "hint-off frame " + std::to_string(frame) + " is outside the views");
  }
  check(frameOf("start") != 0 && frameOf("game") != 0 && frameOf("end") != 0, "no start, game or end frame");

  // Items: a name for each, inspection views that exist, objects that are placed.
  const LevelTables t = d.gameTables();
  for (const auto& [item, label] : t.inspection) {
    check(t.validItem(item), "inspection of no item " + std::to_string(item));
    check(frameOf(label) != 0, "item " + std::to_string(item) + " is examined in no view " + label);
  }
  for (const StackedPickup& p : d.navigation.pickups) {
    check(t.validItem(p.item), "a pick-up gives no item " + std::to_string(p.item));
    for (int object = p.first; object <= p.last; ++object) {
      check(anywhere("object" + std::to_string(object)), "no object" + std::to_string(object));
    }
  }
  for (const CloseInnerRule& rule : d.navigation.closeRules) {
    check(t.inspection.count(rule.item) != 0, "a close rule for an item with no inspection view");
  }

  // Drop targets on their rule's view; flags that the level state has.
  std::vector<std::string> flags;
  if (d.drops) {
    for (const DropRule& rule : dropRows(d.drops())) {
      check(t.validItem(rule.item), "a drop of no item " + std::to_string(rule.item));
      check(pathOn(frameOf(rule.view), rule.target), rule.view + " has no drop target " + rule.target);
      flags.push_back(rule.flag);
      flags.insert(flags.end(), rule.needs.begin(), rule.needs.end());
    }
  }
  auto hintFlags = [&](const HintRule& h) {
    flags.insert(flags.end(), h.shownWhen.begin(), h.shownWhen.end());
    flags.insert(flags.end(), h.hiddenWhen.begin(), h.hiddenWhen.end());
  };
  // Every view whose hint button can show has its hint in the hint box.
  const SymbolDef* hintbox = nullptr;
  for (const Placement& p : game_->placements) {
    if (p.name == "hintbox") hintbox = lib_->find(p.symbol);
  }
  auto hinted = [&](const std::string& label, const HintRule& h) {
    hintFlags(h);
    if (!h.always && h.shownWhen.empty()) return;  // the button never shows there
    check(hintbox && hintbox->frameOf(label) != 0, "the hint box has no hint for " + label);
  };
  for (const CloseUpEntry& c : d.closeUps) {
    hinted(c.label, c.hint);
    if (!c.clue.empty()) flags.push_back(c.clue);
  }
  for (const InspectionEntry& i : d.inspections) {
    if (i.hasHintRule) hinted(i.label, i.hint);
    if (!i.clue.empty()) flags.push_back(i.clue);
  }
  for (const RoomEntry& r : d.rooms) {
    for (const HideRule& h : r.hides) flags.insert(flags.end(), h.when.begin(), h.when.end());
  }
  Data::configure(d.variant);
  for (const std::string& flag : flags) check(Data::hasMember(flag), "no flag " + flag + " in the level state");

  std::ostringstream all;
  for (const std::string& p : problems) all << "\n  " << p;
  EXPECT_TRUE(problems.empty()) << GetParam().name << ":" << all.str();
}

// The lines of `script` between the section's markers; the others become empty lines, so failures
// keep the line numbers of the script.
std::string section(const std::string& script, const std::string& name) {
  const std::string start = "# -- " + name + " --";
  const std::string end = "# -- end of " + name + " --";
  std::istringstream in(script);
  std::string line;
  std::string out;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind(start, 0) == 0) inside = true;
    else if (line.rfind(end, 0) == 0) inside = false;
    out += (inside ? line : std::string()) + "\n";
  }
  return out;
}

// The level placed straight on the stage with no shell above it.
class Hostless : public testsupport::LevelRuntime {
 public:
  Hostless() : LevelRuntime("content", {.playHooks = true}) {}

  void load(const CatalogueEntry& level) {
    const std::string scene = readScene(level.scene);
    buildLevel(level.name, [&] { return buildLevelRoot(level.definition(), scene, level.scene); });
    ASSERT_TRUE(root_);
    ASSERT_NE(root_->gameMc(), nullptr);
    placeLevel(false);
    pointPlayAtGame();
  }
};

TEST_P(LevelContent, PlaysHostlessFromTheTitleToTheEnd) {
  const CatalogueEntry& level = GetParam();
  if (level.play.empty()) GTEST_SKIP() << level.name << " has no hostless play section";
  const std::string script = readFile(level.play);
  ASSERT_NE(script.find("# -- " + level.section + " --"), std::string::npos)
      << level.play << " has no section " << level.section;
  Hostless world;
  world.load(level);
  if (HasFatalFailure()) return;
  ASSERT_EQ(world.game().currentLabel(), "start");

  PlayRunner::Outcome outcome = world.play(section(script, level.section), level.play);
  ASSERT_TRUE(outcome.ok) << outcome.message;

  EXPECT_EQ(world.game().currentLabel(), "end");
  EXPECT_EQ(world.root().theParent, nullptr);
  for (const AudioCall& c : world.audio_.calls()) EXPECT_NE(c.op, AudioCall::Op::Play) << c.name;
  EXPECT_TRUE(world.stores_->open("escape" + std::to_string(world.game().level()))->keys().empty());
}

// A clip plays only where it can be seen: one that loops while hidden (a closed panel's choice, the
// hint box between hints) costs every tick of the level for nothing. Checked on the title and on
// every view, each shown as the level's own navigation shows it.
TEST_P(LevelContent, NoClipPlaysWhileHidden) {
  Hostless world;
  world.load(GetParam());
  if (HasFatalFailure()) return;
  auto shown = [&](const Clip& clip) {
    if (clip.stage() != &world.stage_) return true;  // not this level's
    for (const DisplayObject* o = &clip; o; o = o->parent())
      if (!o->visible) return false;
    return true;
  };
  std::set<std::string> hidden;
  auto look = [&](const std::string& where) {
    for (const Clip* clip : Clip::playingClips()) {
      if (clip->destroyed() || shown(*clip)) continue;
      std::string path = clip->name();
      for (const DisplayObject* o = clip->parent(); o && o != &world.stage_; o = o->parent())
        path = o->name() + "." + path;
      hidden.insert(path + " (on " + where + ")");
    }
  };
  world.wait(3000);
  look("the title");
  for (const auto& [label, frame] : game_->labels) {
    if (label == "start" || label == "end") continue;
    world.visit(label);
    world.frames(30);
    look(label);
  }
  std::ostringstream all;
  for (const std::string& h : hidden) all << "\n  " << h;
  EXPECT_TRUE(hidden.empty()) << GetParam().name << ": hidden clips play:" << all.str();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelContent, ::testing::ValuesIn(catalogue()),
                         [](const ::testing::TestParamInfo<CatalogueEntry>& info) { return info.param.name; });

}  // namespace
}  // namespace keyhole::levelcontent
