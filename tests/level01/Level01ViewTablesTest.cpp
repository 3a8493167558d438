// Level 1's view tables against its scene file and its running game clip: every instance a table
// names is where the table expects it (a misspelt name would be skipped quietly at run time), the
// rooms hide exactly their spent hotspots, and the content keeps the level finishable (every
// object on its view, every hotspot in its back room, every drop target on its rule's view).

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineClasses.h"
#include "engine/SlotGroupRule.h"
#include "level01/support/Level01Fixture.h"
#include "levels/level01/Level01Tables.h"
#include "levelstate/Data.h"
#include "platform/timeline/ClassRegistry.h"
#include "platform/timeline/SymbolLibrary.h"
#include "puzzles/LevelPackage.h"
#include "tests/support/ScenePlacements.h"

namespace keyhole::level01 {
namespace {

class Level01Scene : public ::testing::Test, protected testsupport::ScenePlacements {
 protected:
  void SetUp() override {
    ClassRegistry classes;
    registerLevelClasses(classes, std::make_shared<const LevelDefinition>(definition()));
    registerEngineClasses(classes);
    lib_ = SymbolLibrary::loadFile(KEYHOLE_LEVEL01_SCENE, std::move(classes));
    game_ = lib_->find("Level01Game");
    ASSERT_NE(game_, nullptr);
  }
};

TEST_F(Level01Scene, TablesAndContentAgree) {
  struct Case {
    std::string what;
    std::function<bool()> holds;
  };
  std::vector<Case> cases;

  // Every instance a room hides lies directly on that room.
  for (const RoomEntry& room : roomEntries()) {
    for (const HideRule& rule : room.hides) {
      for (const std::string& name : rule.instances) {
        cases.push_back(
            {room.label + " places " + name, [=, this] { return placedOn(frameOf(room.label), name, false); }});
      }
    }
  }
  // Every close-up's hotspot sits in the room its back label names (inside a clip there for some).
  for (const CloseUpEntry& view : closeUpEntries()) {
    cases.push_back(
        {view.back + " leads to " + view.label, [=, this] { return placedOn(frameOf(view.back), view.label); }});
  }
  // Every object lies on the view the level's table names for it.
  const std::vector<std::pair<int, std::string>> objects{
      {1, "zoom3"},   {2, "zoom4"},   {3, "zoom30"},  {4, "zoom5"},   {5, "zoom31"},  {6, "zoom9"},
      {7, "zoom8"},   {8, "iner4"},   {9, "zoom11"},  {10, "zoom13"}, {11, "zoom21"}, {12, "zoom12"},
      {13, "zoom24"}, {14, "zoom34"}, {15, "zoom25"}, {16, "zoom26"}, {17, "zoom23"}, {18, "zoom20"},
      {19, "zoom27"}, {20, "zoom16"}, {21, "zoom33"}, {22, "iner5"},  {23, "iner8"},  {24, "iner9"},
      {25, "iner10"}, {27, "zoom2"},  {28, "zoom2"},  {29, "zoom32"}, {30, "zoom18"}};
  for (const auto& [object, view] : objects) {
    std::string name = "object" + std::to_string(object);
    cases.push_back({view + " holds " + name, [=, this] { return placedOn(frameOf(view), name); }});
  }
  // Every drop rule's target (and slot) is on the rule's view.
  std::vector<DropRule> rules;
  const DropTable table = dropTable();
  for (const auto& r : table.rules()) {
    if (auto* single = dynamic_cast<const SingleDrop*>(r.get())) rules.push_back(single->rule());
    if (auto* group = dynamic_cast<const SlotGroup*>(r.get())) {
      for (const DropRule& slot : group->rule().slots) rules.push_back(slot);
    }
  }
  EXPECT_EQ(rules.size(), 17u);
  for (const DropRule& rule : rules) {
    cases.push_back(
        {rule.view + " has drop target " + rule.target, [=, this] { return pathOn(frameOf(rule.view), rule.target); }});
  }
  // Every view shows its hint when asked (the hint button stays up across views).
  const SymbolDef* hintbox = nullptr;
  for (const Placement& p : game_->placements) {
    if (p.name == "hintbox") hintbox = lib_->find(p.symbol);
  }
  ASSERT_NE(hintbox, nullptr);
  for (const auto& [label, frame] : game_->labels) {
    if (label == "start" || label == "game" || label == "end") continue;
    cases.push_back({"hintbox has " + label, [=, this] { return hintbox->frameOf(label) != 0; }});
  }
  // Every hotspot and room button names a view of the game clip; every highlight a reveal flashes
  // lies on its room.
  std::function<void(const std::string&)> walk = [&](const std::string& symbol) {
    const SymbolDef* def = lib_->find(symbol);
    if (!def) return;
    for (const Placement& p : def->placements) {
      for (const char* kind : {"zoom", "main"}) {
        if (p.name.rfind(kind, 0) == 0) {
          cases.push_back({p.name + " in " + symbol + " leads to a view", [=, this] { return frameOf(p.name) != 0; }});
        }
      }
      walk(p.symbol);
    }
  };
  walk("Level01Game");
  for (const Placement& p : game_->placements) {
    if (!p.params.contains("highlights")) continue;
    for (const auto& h : p.params["highlights"]) {
      std::string name = h.get<std::string>();
      int frame = p.first;
      cases.push_back({"the reveal of frame " + std::to_string(frame) + " flashes " + name,
                       [=, this] { return placedOn(frame, name, false); }});
    }
  }

  for (const Case& c : cases) EXPECT_TRUE(c.holds()) << c.what;
}

class Level01Rooms : public Level01Test {};

// Each line of a room's table by itself: its flags hide exactly its instances.
TEST_F(Level01Rooms, EachSpentLineHidesItsInstancesAlone) {
  startNewGame();
  ASSERT_EQ(game().currentLabel(), "main1");
  for (const RoomEntry& room : roomEntries()) {
    for (std::size_t line = 0; line < room.hides.size(); ++line) {
      SCOPED_TRACE(room.label + " line " + std::to_string(line + 1));
      // The finale's flag ends the level as the shrine shows (its own play script covers that).
      const auto& when = room.hides[line].when;
      if (std::find(when.begin(), when.end(), "obj_hit21") != when.end()) continue;
      Data::resets();
      for (const std::string& flag : room.hides[line].when) Data::setFlag(flag, true);
      game().gotoAndStop("main10");
      game().gotoAndStop(room.label);
      for (std::size_t other = 0; other < room.hides.size(); ++other) {
        for (const std::string& name : room.hides[other].instances) {
          DisplayObject* o = game().find(name);
          ASSERT_NE(o, nullptr) << name;
          EXPECT_EQ(o->visible, other != line) << name;
        }
      }
      EXPECT_EQ(Data::currentlabel, room.label);
    }
  }
}

}  // namespace
}  // namespace keyhole::level01
