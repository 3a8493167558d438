// Level 7's items as a player meets them, with no shell: which object gives which item, the 42
// seeds of a new game and their marker, counted stacks, which presses open an inspection view, the
// close rules of the torn note and the pumpkins, and what a continued game brings back.

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "engine/Inventory.h"
#include "engine/PickupRules.h"
#include "level07/Level07Fixture.h"
#include "levels/level07/Level07Tables.h"
#include "levelstate/Data.h"
#include "tests/support/DropRows.h"

namespace keyhole::level07 {
namespace {

using testsupport::counterShown;
using testsupport::unitsHeld;

TEST(Level07Tables, ObjectsGiveTheirItems) {
  const std::vector<StackedPickup> ranges = navigationTables().pickups;
  const std::vector<std::pair<int, int>> cases{{1, 1},       {9, 9},       {13, 13},    {14, kSkull}, {15, kSkull},
                                               {16, kAnt},   {18, kAnt},   {19, kEye},  {22, kEye},   {23, kSeeds},
                                               {27, kSeeds}, {30, kSeeds}, {31, kBone}, {34, kBone}};
  for (const auto& [object, item] : cases) EXPECT_EQ(itemForObject(ranges, object), item) << "object " << object;
}

class Level07Items : public Level07Test {};

TEST_F(Level07Items, ANewGameHoldsFortyTwoSeedsAndTheirMarkerShowsOnceContinued) {
  newGame();
  EXPECT_EQ(slot(1).objectId, kSeeds);
  EXPECT_EQ(counterShown(game(), kSeeds), "42");
  EXPECT_EQ(frameOf("inventory_mc.pos1.ss"), 1) << "a fresh stack has no marker";
  EXPECT_EQ(stored("saved"), Value("saved"));
  EXPECT_EQ(stored("obj_taken40"), Value(true));
  EXPECT_EQ(stored("inv1"), Value(Value::Array{Value(true), Value(1.0), Value(17.0), Value(42.0)}));

  // A seed object adds to the stack: no second slot, the marker unchanged.
  pickUp(kSeeds, 23);
  EXPECT_EQ(slot(1).count, 43);
  EXPECT_EQ(slot(2).objectId, 0);
  EXPECT_EQ(frameOf("inventory_mc.pos1.ss"), 1);
  EXPECT_TRUE(Data::obj_taken[23]);

  dropLevel();
  load();
  game().continuefun();
  wait(100);
  EXPECT_EQ(slot(1).count, 43) << "a continued game grants nothing again";
  EXPECT_EQ(frameOf("inventory_mc.pos1.ss"), 2);
}

TEST_F(Level07Items, CountedItemsShowTheirCounterFromOne) {
  newGame();
  pickUp(kSkull, 14);
  EXPECT_EQ(counterShown(game(), kSkull), "1");
  pickUp(kSkull, 15);
  EXPECT_EQ(unitsHeld(game(), kSkull), 2);
  EXPECT_EQ(counterShown(game(), kSkull), "2");
  EXPECT_EQ(slot(3).objectId, 0) << "the second skull stacks on the first";
}

TEST_F(Level07Items, PressesOpenTheirInspectionViewsOrStartADrag) {
  newGame();
  pickUp(7, 7);  // slot 2: the missing piece, dragged
  pickUp(6, 6);  // slot 3: the torn note, examined
  pickUp(2, 2);  // slot 4: the desk note, examined
  visit("main2");
  run("press inventory_mc.pos2\nexpect label main2\nrelease inventory_mc.pos2");
  EXPECT_EQ(unitsHeld(game(), 7), 1) << "a drag that lands nowhere keeps the item";
  run("tap inventory_mc.pos3\nexpect label iner3");
  EXPECT_EQ(game().examined().lastFrame, "main2");
  run("tap inventory_mc.pos4\nexpect label iner3\ntap closeBtn1\nexpect label main2");
}

TEST_F(Level07Items, ClosingAnInspectionViewRemovesOnlyASpentContainer) {
  struct Case {
    const char* what;
    int item;
    std::string view;
    std::vector<int> taken;
    bool removed;
  };
  const std::vector<Case> cases{
      {"the torn note before its clue is taken", 6, "iner3", {}, false},
      {"the torn note once object 9 is taken", 6, "iner3", {9}, true},
      {"a pumpkin with one seed and its bone taken", 10, "iner7", {23, 31}, false},
      {"a pumpkin emptied", 10, "iner7", {23, 24, 31}, true},
      {"the second pumpkin emptied", 11, "iner8", {25, 26, 32}, true},
      {"the third pumpkin emptied", 12, "iner9", {27, 28, 33}, true},
      {"the fourth pumpkin with a seed left", 13, "iner10", {29, 34}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newGame();
    pickUp(c.item, c.item);
    pickUp(kEye, 19);  // slot 3, closes up into slot 2 once the container leaves
    for (int n : c.taken) Data::setFlag("obj_taken" + std::to_string(n), true);
    visit("main4");
    run("tap inventory_mc.pos2\nexpect label " + c.view + "\ntap closeBtn1\nexpect label main4");
    EXPECT_EQ(unitsHeld(game(), c.item), c.removed ? 0 : 1);
    EXPECT_EQ(slot(c.removed ? 2 : 3).objectId, kEye) << "the inventory closes up";
  }
}

TEST_F(Level07Items, AContinuedGameBringsBackItsCluesAndRebuildsMissingLayouts) {
  newGame();
  visit("zoom26");
  EXPECT_EQ(stored("Clue26_saw"), Value(true));
  visit("zoom28");
  EXPECT_EQ(stored("Clue28_saw"), Value(true));
  visit("zoom36");
  stores_->open("escape7")->remove("storearr5");

  dropLevel();
  load();
  EXPECT_TRUE(Data::Clue_saw[26]);
  EXPECT_TRUE(Data::Clue_saw[28]);
  EXPECT_FALSE(Data::Clue_saw[27]) << "close-up 27 marks no clue";
  const LayoutArray& rebuilt = Data::storearrN[5];
  ASSERT_EQ(rebuilt.size(), 51u);
  EXPECT_EQ(rebuilt[0], Value(""));
  for (std::size_t i = 1; i < rebuilt.size(); ++i) EXPECT_EQ(rebuilt[i], Value(1.0)) << i;
  EXPECT_EQ(stored("storearr5"), Value(rebuilt));
  // The game resumes on the grid's close-up (frame 74), whose back button leads to the Attic.
  game().continuefun();
  wait(100);
  EXPECT_EQ(game().currentLabel(), "zoom36");
  EXPECT_EQ(game().currentFrame(), 74);
  run("tap backbtn\nexpect label main3");
}

}  // namespace
}  // namespace keyhole::level07
