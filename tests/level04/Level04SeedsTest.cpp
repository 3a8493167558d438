// Level 4's seeds: the pick-ups that add to the stack a new game starts with, the close rules
// of the pumpkins, and the seed goal that opens the exit door once the ten seed objects are taken
// (only where a door stands on the view shown).

#include <string>
#include <vector>

#include "engine/InventorySlot.h"
#include "level04/support/Level04Fixture.h"
#include "levels/level04/Level04Tables.h"
#include "levelstate/Data.h"
#include "tests/support/DropRows.h"

namespace keyhole::level04 {
namespace {

using testsupport::counterShown;
using testsupport::unitsHeld;

class Level04Seeds : public Level04Test {
 protected:
  void takeSeedsBut(int last) {
    for (int n = kFirstSeed; n <= kLastSeed; ++n) {
      if (n != last) Data::setFlag("obj_taken" + std::to_string(n), true);
    }
  }
};

TEST_F(Level04Seeds, PickUpsStackOnTheirItems) {
  startNewGame();
  // A statue from object 12 and a seed from object 17: neither opens a second seeds slot.
  ASSERT_TRUE(game().clickFunction(itemForObject(navigationTables().pickups, 12), "obj_taken12"));
  wait(600);
  ASSERT_TRUE(game().clickFunction(itemForObject(navigationTables().pickups, 17), "obj_taken17"));
  wait(600);
  EXPECT_EQ(unitsHeld(game(), kStatue), 1);
  EXPECT_EQ(slot(1).objectId, kSeeds);
  EXPECT_EQ(slot(1).count, kStartSeeds + 1);
  EXPECT_EQ(slot(2).objectId, kStatue);
  EXPECT_EQ(slot(3).objectId, 0);
}

TEST_F(Level04Seeds, APumpkinLeavesWhenItsViewClosesWithBothSeedsTaken) {
  struct Case {
    const char* what;
    bool secondTaken;
    int unitsAfter;
  };
  for (const Case& c : {Case{"one seed taken keeps the pumpkin", false, 1}, Case{"both seeds taken", true, 0}}) {
    SCOPED_TRACE(c.what);
    if (root_) dropLevel();
    stores_->open("escape4")->clear();
    startNewGame();
    ASSERT_TRUE(game().clickFunction(8, "obj_taken8"));
    wait(600);
    Data::setFlag("obj_taken21", true);
    Data::setFlag("obj_taken22", c.secondTaken);
    run("tap inventory_mc.pos2\nexpect label iner6\ntap closeBtn1\nexpect label main1");
    EXPECT_EQ(unitsHeld(game(), 8), c.unitsAfter);
  }
}

TEST_F(Level04Seeds, TheTenthSeedOpensTheDoorWhereItStands) {
  startNewGame();
  ASSERT_TRUE(game().clickFunction(10, "obj_taken10"));
  wait(600);
  takeSeedsBut(26);
  Data::setFlag("obj_hit25", true);
  run("tap inventory_mc.pos2\nexpect label iner8\nexpect frame door 1\ntap object26\nwait 600");
  EXPECT_GE(frameOf("door"), 2) << "the door plays once the flight of the tenth seed ends";
  EXPECT_EQ(counterShown(game(), kSeeds), "11");
  EXPECT_FALSE(inputOn()) << "the door keeps input closed";
  wait(2000);
  EXPECT_EQ(game().currentLabel(), "end");
}

TEST_F(Level04Seeds, NineSeedsOrNoDoorOnTheViewLeaveTheLevelRunning) {
  startNewGame();
  takeSeedsBut(17);
  // Nine seeds and another pick-up: nothing opens.
  ASSERT_TRUE(game().clickFunction(kStatue, "obj_taken11"));
  wait(600);
  EXPECT_EQ(game().currentLabel(), "main1");
  // The last seed landing on a view with no door: the goal holds but nothing plays here.
  ASSERT_TRUE(game().clickFunction(kSeeds, "obj_taken17"));
  wait(3000);
  EXPECT_EQ(game().currentLabel(), "main1");
  EXPECT_TRUE(inputOn());
}

// The goal counts the ten seed objects 17 to 26, each of them: the last seed picked up on the
// door's view starts the door only when the other nine are taken.
TEST_F(Level04Seeds, TheDoorStartsOnlyWithAllTenSeedObjects) {
  struct Row {
    const char* what;
    std::vector<int> takenBefore;  // seed objects taken before the view shows
    int last;                      // the seed picked up on the view (in the fifth pumpkin)
    bool starts;
  };
  auto seeds = [](int from, int to, int skip = 0) {
    std::vector<int> v;
    for (int n = from; n <= to; ++n)
      if (n != skip) v.push_back(n);
    return v;
  };
  const std::vector<Row> rows{
      {"seeds 17 to 25 only: the tenth is missing", seeds(17, 24), 25, false},
      {"seed 17 missing", seeds(18, 25), 26, false},
      {"all ten, the last one 26", seeds(17, 25), 26, true},
      {"all ten, the last one 25", seeds(17, 26, 25), 25, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    newGame();
    ASSERT_FALSE(HasFatalFailure());
    pickUp(10, 60);  // the fifth pumpkin, examined in "iner8"
    for (int n : row.takenBefore) Data::setFlag("obj_taken" + std::to_string(n), true);
    Data::setFlag("obj_hit25", true);
    run("tap inventory_mc.pos2\nexpect label iner8\ntap object" + std::to_string(row.last) + "\nwait 600");
    if (row.starts) {
      EXPECT_GE(frameOf("door"), 2);
      wait(2000);
      EXPECT_EQ(game().currentLabel(), "end");
    } else {
      EXPECT_EQ(frameOf("door"), 1);
      wait(2000);
      EXPECT_EQ(game().currentLabel(), "iner8");
      EXPECT_TRUE(inputOn());
    }
  }
}

// The last two seeds picked up within one flight: both land after the goal is met, and the door
// starts on the first landing only; it plays on without starting over and ends the level once.
TEST_F(Level04Seeds, TwoLastSeedsLandingAfterTheGoalStartTheDoorOnce) {
  startNewGame();
  pickUp(10, 60);
  for (int n = kFirstSeed; n <= 24; ++n) Data::setFlag("obj_taken" + std::to_string(n), true);
  Data::setFlag("obj_hit25", true);
  run("tap inventory_mc.pos2\nexpect label iner8");
  ASSERT_TRUE(game().clickFunction(kSeeds, "obj_taken25"));
  wait(200);
  ASSERT_TRUE(game().clickFunction(kSeeds, "obj_taken26"));
  EXPECT_EQ(slot(1).count, kStartSeeds + 2) << "both seeds are on the stack";
  int lastFrame = 0;
  for (int tick = 0; tick < 120 && game().currentLabel() != "end"; ++tick) {
    frames(1);
    if (game().currentLabel() == "end") break;
    const int now = frameOf("door");
    EXPECT_GE(now, lastFrame) << "the door started over at tick " << tick;
    lastFrame = now;
  }
  EXPECT_EQ(game().currentLabel(), "end");
  EXPECT_GE(lastFrame, 30) << "the door played its whole opening";
  EXPECT_TRUE(storeEmpty());
}

}  // namespace
}  // namespace keyhole::level04
