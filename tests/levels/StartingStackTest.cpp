// A new game of every level starts with the stack of seeds its level gives (none before level 4):
// the seed item in slot 1 with its count and counter, the marker flag stored, `saved` written and
// no stack mark yet; a continued game lays the mark over the seed slot; and a seed pick-up that
// opens a new slot marks it only in the levels that say so (6 to 10).

#include <gtest/gtest.h>
#include <map>
#include <string>

#include "engine/GameClip.h"
#include "engine/Inventory.h"
#include "engine/InventorySlot.h"
#include "levels/LevelCatalogue.h"
#include "levelstate/Data.h"
#include "platform/display/TextField.h"
#include "platform/store/Store.h"
#include "puzzles/LevelPackage.h"
#include "tests/support/LevelRuntime.h"

namespace keyhole::levelcontent {
namespace {

using testsupport::readScene;

struct Stack {
  int item = 0;  // 0: the level starts with an empty inventory
  int count = 0;
  int marker = 40;
  bool marksNewSlot = false;
};

// Every level that is built has a row; a level without one fails (a new level adds its row).
const std::map<std::string, Stack>& stacks() {
  static const std::map<std::string, Stack> table{
      {"level01", {}},
      {"level02", {}},
      {"level03", {}},
      {"level04", {12, 10, 40, false}},
      {"level05", {16, 20, 40, false}},
      {"level06", {17, 32, 40, true}},
      {"level07", {17, 42, 40, true}},
      {"level08", {22, 50, 40, true}},
      {"level09", {24, 56, 43, true}},
      {"level10", {20, 66, 40, true}},
      {"testlevel", {}},
  };
  return table;
}

class StartingStackWorld : public testsupport::LevelRuntime {
 public:
  explicit StartingStackWorld(const CatalogueEntry& level) : LevelRuntime("stack"), level_(level) {}

  // A fresh load (as a new run of the app), then play or continue; `fresh` empties the store first.
  void start(bool fresh, bool continued) {
    if (root_) dropLevel();
    if (fresh) store().clear();
    const std::string scene = readScene(level_.scene);
    buildLevel(level_.name, [&] { return buildLevelRoot(level_.definition(), scene, level_.scene); });
    ASSERT_TRUE(root_);
    placeLevel(false);
    DomainScope in(levelDomain_);
    if (continued) {
      game().continuefun();
    } else {
      game().playfun();
    }
    wait(100);
    ASSERT_NE(game().currentLabel(), "start");
  }
  Store& store() { return *stores_->open("escape" + std::to_string(level_.definition().level)); }
  InventorySlot& slot(int n) const { return *game().inventory().slot(n); }
  int markFrame(int n) const {
    DisplayObject* ss = slot(n).find("ss");
    return ss && ss->asClip() ? ss->asClip()->currentFrame() : 0;
  }
  std::string counter(int n) const {
    TextField* t = slot(n).txt();
    return t ? t->text : std::string("<no counter>");
  }

 private:
  const CatalogueEntry& level_;
};

class StartingStack : public ::testing::TestWithParam<CatalogueEntry> {};

TEST_P(StartingStack, ANewGameStartsWithTheLevelsSeedsAndTheMarksFollow) {
  const CatalogueEntry& level = GetParam();
  auto row = stacks().find(level.name);
  ASSERT_NE(row, stacks().end()) << level.name << " has no row in the table of starting stacks";
  const Stack& want = row->second;
  StartingStackWorld world(level);
  world.start(true, false);
  if (::testing::Test::HasFatalFailure()) return;
  const std::string marker = "obj_taken" + std::to_string(want.marker);
  if (want.item == 0) {
    EXPECT_EQ(world.slot(1).objectId, 0) << "no stack";
    EXPECT_FALSE(Data::flag(marker));
    EXPECT_FALSE(world.store().has(marker));
    return;
  }
  EXPECT_EQ(world.slot(1).objectId, want.item);
  EXPECT_EQ(world.slot(1).count, want.count);
  EXPECT_EQ(world.counter(1), std::to_string(want.count));
  EXPECT_EQ(world.slot(2).objectId, 0) << "the stack is all a new game holds";
  EXPECT_TRUE(Data::flag(marker));
  EXPECT_EQ(world.store().get(marker), Value(true));
  EXPECT_EQ(world.store().get("saved"), Value("saved"));
  EXPECT_EQ(world.store().get("inv1"), Value(Value::Array{true, 1, want.item, want.count}));
  EXPECT_EQ(world.markFrame(1), 1) << "the grant lays no mark";

  world.start(false, true);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(world.slot(1).count, want.count) << "a continued game grants nothing again";
  EXPECT_EQ(world.markFrame(1), 2) << "a continued game marks the seed slot";

  // The seeds taken out, then a seed picked up: the pick-up opens a new slot.
  world.start(true, false);
  if (::testing::Test::HasFatalFailure()) return;
  {
    DomainScope in(world.levelDomain_);
    world.game().visiblefalse(want.item);
    ASSERT_EQ(world.slot(1).objectId, 0);
    ASSERT_TRUE(world.game().clickFunction(want.item, "obj_taken60"));
  }
  world.wait(600);
  EXPECT_EQ(world.slot(1).objectId, want.item);
  EXPECT_EQ(world.markFrame(1), want.marksNewSlot ? 2 : 1) << "the mark on a new seed slot";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, StartingStack, ::testing::ValuesIn(catalogue()),
                         [](const ::testing::TestParamInfo<CatalogueEntry>& info) { return info.param.name; });

}  // namespace
}  // namespace keyhole::levelcontent
