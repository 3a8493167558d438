// Level 10's tables as a player meets them: which object gives which item,
// when an examined item leaves on closing its view, every drop row (the hammer leaving on its
// fourth skull, the slot groups, the magic liquid's delayed check). Rows are played with no shell,
// each in a new game.

#include <string>
#include <vector>

#include "engine/PickupRules.h"
#include "level10/Level10Fixture.h"
#include "levels/level10/Level10Tables.h"
#include "levelstate/Data.h"

namespace keyhole::level10 {
namespace {

using testsupport::DropRow;
using testsupport::unitsHeld;

constexpr int kSpareObject = 50;  // obj_taken50 on: objects no view of these rows places

// Adds nothing to the fixture but a suite name. The level is built with the fixture's default
// options, play hooks on and no shell.
class Level10Rows : public Level10Test {};

// Plain TEST, since only the tables are read and no game is built. It needs a suite name of its
// own because GoogleTest does not allow TEST and TEST_F in one suite.
TEST(Level10Tables, ObjectsGiveTheirItems) {
  const std::vector<StackedPickup> ranges = navigationTables().pickups;
  // Each stacked range is pinned at its first and last object: 17 to 18 give bones, 19 to 22
  // stones, 23 to 26 witch caps and 27 to 31 seeds. Objects 16 and 32 lie just outside and give
  // the item of their own number, so a bound that moves by one changes an expected item here.
  const std::vector<std::pair<int, int>> cases{{1, 1},          {4, 4},       {16, 16},     {17, kBone},
                                               {18, kBone},     {19, kStone}, {22, kStone}, {23, kWitchCap},
                                               {26, kWitchCap}, {27, kSeeds}, {31, kSeeds}, {32, 32}};
  for (const auto& [object, item] : cases) EXPECT_EQ(itemForObject(ranges, object), item) << "object " << object;
}

// No play lines are run: the rows only fill the inventory and compare the units held with the
// counter texts. The second row covers a single unit, which still shows "1".
TEST_F(Level10Rows, CountedItemsShareOneSlotEach) {
  // The columns of a row, here and below: its name, the view it starts on, the flags already on,
  // the units given, the play lines, the flags expected on afterwards, the units expected, the
  // counter texts expected, and a further check or {} for none.
  const std::vector<DropRow> rows{
      {"two bones, four stones and four witch caps",
       "main1",
       {},
       {{kBone, 2}, {kStone, 4}, {kWitchCap, 4}},
       "",
       {},
       {{kBone, 2}, {kStone, 4}, {kWitchCap, 4}},
       {{kBone, "2"}, {kStone, "4"}, {kWitchCap, "4"}},
       {}},
      {"one of a counted item shows its counter", "main1", {}, {{kBone, 1}}, "", {}, {{kBone, 1}}, {{kBone, "1"}}, {}},
  };
  testsupport::runDropRows(dropWorld("main2"), rows, kSpareObject);
}

// Every case makes a row in which the last object is still to be taken, so the item must stay.
// Every case but the pumpkin also makes one with all objects taken, where closing the view must
// bring the item to 0 units.
TEST_F(Level10Rows, ClosingAnInspectionViewRemovesOnlyASpentItem) {
  // Slot 1 holds the seeds; the examined item is in slot 2.
  struct Case {
    int item;
    // The label the item's tap must open from main1.
    const char* view;
    // The item is spent once all of these are on. The list must not be empty, because the loop
    // below drops its last entry to build the unspent row.
    std::vector<std::string> spentBy;
  };
  const std::vector<Case> cases{
      {10, "iner2", {"obj_taken15"}},
      {1, "iner4", {"obj_taken19"}},
      {2, "iner5", {"obj_taken20"}},
      {3, "iner6", {"obj_taken21"}},
      {4, "iner7", {"obj_taken22"}},
      {11, "iner8", {"obj_taken16"}},
      {kPumpkin, "iner9", {"obj_taken27", "obj_taken28", "obj_taken29", "obj_taken30", "obj_taken31"}},
  };
  std::vector<DropRow> rows;
  for (const Case& c : cases) {
    // The pumpkin's view shows the exit door, which ends the level once all five seeds are taken,
    // so only its row with four seeds closes the view.
    const bool endsTheLevel = c.item == kPumpkin;
    // One script serves both rows, so only the flags decide whether the item is kept. The label
    // check after the tap makes sure the view really opened before it is closed.
    const std::string lines =
        std::string("tap inventory_mc.pos2\nexpect label ") + c.view + "\ntap closeBtn1\nexpect label main1";
    // All flags but the last. For iner9 that leaves obj_taken27 to obj_taken30, four of five
    // seeds; for an item with a single object it leaves no flag at all.
    std::vector<std::string> partly(c.spentBy.begin(), c.spentBy.end() - 1);
    rows.push_back({std::string(c.view) + " closed before its last object is taken",
                    "main1",
                    partly,
                    {{c.item, 1}},
                    lines,
                    {},
                    {{c.item, 1}},
                    {},
                    {}});
    if (endsTheLevel) continue;
    rows.push_back({std::string(c.view) + " closed once all is taken",
                    "main1",
                    c.spentBy,
                    {{c.item, 1}},
                    lines,
                    {},
                    {{c.item, 0}},
                    {},
                    {}});
  }
  // Item 6 must still be held after its view closes although four taken flags are on, so taken
  // objects alone do not remove it.
  rows.push_back({"the clues and the book leave only through their puzzles",
                  "main1",
                  {"obj_taken7", "obj_taken12", "obj_taken25", "obj_taken26"},
                  {{6, 1}},
                  "tap inventory_mc.pos2\nexpect label iner1\ntap closeBtn1\nexpect label main1",
                  {},
                  {{6, 1}},
                  {},
                  {}});
  // The pumpkin lies in slot 2 and item 10 in slot 3. Item 10 opens iner2 from main1, as the cases
  // above show, so the label staying iner9 means the open inspection view blocked the second tap.
  rows.push_back({"an examinable item opens nothing inside another inspection view",
                  "main1",
                  {},
                  {{kPumpkin, 1}, {10, 1}},
                  "tap inventory_mc.pos2\nexpect label iner9\ntap inventory_mc.pos3\nexpect label iner9\n"
                  "tap closeBtn1\nexpect label main1",
                  {},
                  {{kPumpkin, 1}, {10, 1}},
                  {},
                  {}});
  testsupport::runDropRows(dropWorld("main2"), rows, kSpareObject);
}

TEST_F(Level10Rows, EachDropRowFillsTakesAndShowsWhatItShould) {
  // In the play lines drag names an item by its number and then the target's path. The hammer rows
  // build up obj_hit21 to obj_hit24: with three on it is still held, and with the fourth it goes.
  // That last row waits only 100 ms and asks for frame 2 or later, because the crack is still
  // playing when the hammer must already be gone. The waits of a second or more let a clip reach
  // its resting frame, such as 33 for a cracked skull.
  const std::vector<DropRow> rows{
      {"the key opens the passage lock, which returns to the cellar with the passage open",
       "zoom4",
       {},
       {{kKey, 1}},
       "drag 7 zm1\nwait 1500\nexpect label main3\nexpect visible passage.main4\nexpect hidden zoom4",
       {"obj_hit1"},
       {{kKey, 0}},
       {},
       {}},
      {"the key released beside the lock does nothing",
       "zoom4",
       {},
       {{kKey, 1}},
       "drag 7 backbtn\nwait 100\nexpect label zoom4",
       {},
       {{kKey, 1}},
       {},
       [&] { EXPECT_FALSE(Data::flag("obj_hit1")); }},
      {"the knife cuts the case's cord",
       "zoom5",
       {},
       {{kKnife, 1}},
       "drag 5 zm2\nwait 1200",
       {"obj_hit2"},
       {{kKnife, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm2"), 24); }},
      {"the eye goes into the book",
       "iner3",
       {},
       {{kEye, 1}},
       "drag 9 zm3\nwait 400",
       {"obj_hit3"},
       {{kEye, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm3"), 6); }},
      {"the sword cuts the pumpkin open onto its five seeds",
       "iner9",
       {},
       {{kSward, 1}},
       "drag 13 zm4\nwait 1500\nexpect visible zm4.object27\nexpect visible zm4.object31",
       {"obj_hit4"},
       {{kSward, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm4"), 30); }},
      {"the first skull keeps the hammer",
       "iner4",
       {},
       {{kHammer, 1}},
       "drag 8 zm21\nwait 1600\nexpect visible zm21.object19",
       {"obj_hit21"},
       {{kHammer, 1}},
       {},
       [&] { EXPECT_EQ(frameOf("zm21"), 33); }},
      {"a skull already cracked takes the hammer no more",
       "iner4",
       {"obj_hit21"},
       {{kHammer, 1}},
       "drag 8 zm21\nwait 100",
       {},
       {{kHammer, 1}},
       {},
       [&] { EXPECT_EQ(frameOf("zm21"), 33); }},
      {"three skulls keep the hammer",
       "iner6",
       {"obj_hit21", "obj_hit22"},
       {{kHammer, 1}},
       "drag 8 zm23\nwait 100",
       {"obj_hit23"},
       {{kHammer, 1}},
       {},
       {}},
      {"the fourth skull takes the hammer away before it cracks",
       "iner7",
       {"obj_hit21", "obj_hit22", "obj_hit23"},
       {{kHammer, 1}},
       "drag 8 zm24\nwait 100",
       {"obj_hit24"},
       {{kHammer, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm24"), 2); }},
      {"a stone over the third socket fills the third",
       "zoom7",
       {},
       {{kStone, 1}},
       "drag 18 zm6.s3\nwait 200",
       {"obj_hit8"},
       {{kStone, 0}},
       {},
       [&] {
         // The stone goes to the socket it is released over, not to the first empty one: s3 sets
         // obj_hit8 and leaves obj_hit6 off.
         EXPECT_FALSE(Data::flag("obj_hit6"));
         EXPECT_EQ(frameOf("zm6.s3"), 2);
         // The drawer clip stays on frame 1 until all four sockets are filled; the next row fills
         // the last one and finds it on frame 8.
         EXPECT_EQ(frameOf("zm6"), 1);
       }},
      {"the fourth stone fills its socket and opens the drawer with the bone",
       "zoom7",
       {"obj_hit6", "obj_hit7", "obj_hit8"},
       {{kStone, 1}},
       "drag 18 zm6.s4\nwait 600\nexpect visible zm6.object18",
       {"obj_hit9"},
       {{kStone, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm6"), 8); }},
      {"four witch caps turn the stand, which shows its note",
       "main4",
       {},
       {{kWitchCap, 4}},
       "drag 19 zm11.s1\ndrag 19 zm11.s2\ndrag 19 zm11.s3\ndrag 19 zm11.s4\nwait 600\nexpect visible zm11.zoom21",
       {"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit14"},
       {{kWitchCap, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm11"), 7); }},
      {"two bones fill the rack",
       "zoom8",
       {},
       {{kBone, 2}},
       "drag 17 zm16.s1\ndrag 17 zm16.s2\nwait 200",
       {"obj_hit16", "obj_hit17"},
       {{kBone, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm16"), 2); }},
      {"the seeds fit nowhere",
       "iner9",
       {"obj_hit4"},
       {},
       "drag 20 zm4\nwait 100",
       {},
       {{kSeeds, kStartSeeds}},
       {{kSeeds, "66"}},
       {}},
  };
  testsupport::runDropRows(dropWorld("main2"), rows, kSpareObject);
}

// A release on zoom17 is followed about a second later by a check, which takes the liquid only if
// both socket flags are on and zoom17 is still shown. The waits of 1100 and 1200 ms are there to
// pass that check; a shorter one would read the state before it.
TEST_F(Level10Rows, TheLiquidFillsBothSocketsAndLeavesASecondAfterARelease) {
  // In the two-drop row the second release comes before the first check, so that check already
  // finds both flags. Frame 1 right after the drops and frame 2 after the wait show that the pair
  // plays on the check and not on the release.
  const std::vector<DropRow> rows{
      {"one drop fills one socket and keeps the liquid",
       "zoom17",
       {},
       {{kLiquid, 1}},
       "drag 16 zm18.s1\nwait 1200",
       {"obj_hit18"},
       {{kLiquid, 1}},
       {},
       [&] {
         // By now the check has run and found only obj_hit18 on, so s1 is filled while zm18 itself
         // rests on frame 1 and the liquid is kept for s2.
         EXPECT_FALSE(Data::flag("obj_hit19"));
         EXPECT_EQ(frameOf("zm18.s1"), 2);
         EXPECT_EQ(frameOf("zm18"), 1);
       }},
      {"two drops within a second: the first check plays the pair and takes the liquid",
       "zoom17",
       {},
       {{kLiquid, 1}},
       "drag 16 zm18.s1\ndrag 16 zm18.s2\nexpect frame zm18 1\nwait 1200\nexpect frame zm18 2",
       {"obj_hit18", "obj_hit19"},
       {{kLiquid, 0}},
       {},
       {}},
      {"released on another view the liquid fills nothing and stays",
       "zoom18",
       {},
       {{kLiquid, 1}},
       "drag 16 tiles\nwait 1200",
       {},
       {{kLiquid, 1}},
       {},
       [&] { EXPECT_FALSE(Data::flag("obj_hit18")); }},
      {"the check finds no pair on the view shown: the liquid stays until a later release on zoom17",
       "zoom17",
       {"obj_hit18"},
       {{kLiquid, 1}},
       "drag 16 zm18.s2\nwait 100\ntap backbtn\nexpect label main4\nwait 1200",
       {"obj_hit19"},
       {{kLiquid, 1}},
       {},
       [&] {
         // Carries on from main4, where the row ended. Both flags are on, so zm18 opens on frame 2
         // with the liquid still held; a further release on zm18 fills nothing new but starts
         // another check, which now finds the pair on view.
         run("tap zoom17\nexpect label zoom17\nexpect frame zm18 2\ndrag 16 zm18\nwait 1100");
         // Counted here because the row's own column expects 1 unit, which holds only before this
         // later release.
         EXPECT_EQ(unitsHeld(game(), kLiquid), 0);
       }},
  };
  testsupport::runDropRows(dropWorld("main2"), rows, kSpareObject);
}

}  // namespace
}  // namespace keyhole::level10
