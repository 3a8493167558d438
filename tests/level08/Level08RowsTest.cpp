// Level 8's tables as a player meets them: which object gives which item, when an examined item leaves on closing its
// view, every drop row (the Sward of the pumpkins leaving on its third cut in any order, the slot groups filling one
// slot a release) and the seed goal. Rows are played with no shell, each in a new game.

#include <string>
#include <vector>

#include "engine/PickupRules.h"
#include "level08/Level08Fixture.h"
#include "levels/level08/Level08Tables.h"
#include "levelstate/Data.h"
#include "platform/display/TextField.h"
#include "platform/store/Store.h"
#include "tests/support/DropRows.h"

namespace keyhole::level08 {
namespace {

using testsupport::counterShown;
using testsupport::DropRow;
using testsupport::unitsHeld;

// Passed to each runDropRows call here; it lies outside the object numbers that the level's
// pickups in this file use, so its flag cannot be mistaken for a real pickup.
constexpr int kSpareObject = 50;  // obj_taken50 on: objects no view of these rows places

// Adds nothing to the fixture; it gives the row tests a suite name of their own, apart from
// Level08Tables, which reads the tables without a game.
class Level08Rows : public Level08Test {};

// Object and item numbers are separate: object 19 gives item 18, while item 19 comes from objects
// 20 to 23. A shifted range would hand out the wrong item without any other sign, so the lookup is
// checked directly.
TEST(Level08Tables, ObjectsGiveTheirItems) {
  const std::vector<StackedPickup> ranges = navigationTables().pickups;
  // The pairs sit on both ends of each shared range (18-19, 20-23, 24-25, 26-29, 30-35) and on the
  // neighbours 17 and 36, where an end that is off by one would show. Objects outside the ranges
  // give the item of their own number.
  const std::vector<std::pair<int, int>> cases{{1, 1},   {12, 12}, {17, 17}, {18, 18}, {19, 18},
                                               {20, 19}, {23, 19}, {24, 20}, {25, 20}, {26, 21},
                                               {29, 21}, {30, 22}, {35, 22}, {36, 36}, {40, 40}};
  for (const auto& [object, item] : cases) EXPECT_EQ(itemForObject(ranges, object), item) << "object " << object;
}

TEST_F(Level08Rows, StackedObjectsShareASlotInTheOrderTheyComeAndAnEmptySlotNamesNothing) {
  // A row reads in this order: what it shows, the view it starts on, the flags already set, the
  // items held with their counts, the script, the flags expected afterwards, the units left, the
  // counter texts, and a last check for what the other fields cannot say.
  const std::vector<DropRow> rows{
      {"the second old skull first: a slot of its own showing 1, then 2",
       "zoom26",
       {},
       {},
       "tap object19\nwait 600\nexpect label zoom26",
       {"obj_taken19"},
       {{18, 1}},
       {{18, "1"}},
       [&] {
         // Object 18 lies on another view, so the game moves there within the same row. Both
         // skulls map to item 18, so the count goes from 1 to 2 in the one slot.
         visit("zoom22");
         play("tap object18\nwait 600", "zoom22");
         EXPECT_EQ(unitsHeld(game(), 18), 2);
         EXPECT_EQ(counterShown(game(), 18), "2");
       }},
      {"a seed stacks on the starting slot",
       "main1",
       {},
       {},
       "",
       {},
       {},
       {},
       [&] {
         // Takes the seed directly, with no view that shows object 30. The seeds' slot starts at
         // 50, so one more must read 51, both as units held and as the counter shown.
         ASSERT_TRUE(game().clickFunction(kSeedItem, "obj_taken30"));
         wait(600);
         EXPECT_EQ(unitsHeld(game(), kSeedItem), 51);
         EXPECT_EQ(counterShown(game(), kSeedItem), "51");
       }},
      {"pressing an empty slot shows the empty name",
       "main1",
       {},
       {},
       "press inventory_mc.pos1\nrelease inventory_mc.pos1\nexpect label main1\n"
       "press inventory_mc.pos3\nrelease inventory_mc.pos3",
       {},
       {},
       {},
       [&] {
         // A missing field and one of another type both end as a null pointer, so the assert below
         // leaves this check before the text is read.
         DisplayObject* name = game().findPath("name_txt");
         auto* text = name ? dynamic_cast<TextField*>(name) : nullptr;
         ASSERT_NE(text, nullptr);
         EXPECT_EQ(text->text, "");
       }},
  };
  testsupport::runDropRows(dropWorld("main2"), rows, kSpareObject);
}

// An examined item is spent only when everything that comes out of it has been taken. Each row
// opens the item's view from slot 2, closes it, and compares the units left.
TEST_F(Level08Rows, ClosingAnInspectionViewRemovesOnlyASpentItem) {
  // Slot 1 holds the seeds; the examined item is in slot 2.
  struct Row {
    int item;
    const char* view;
    // Flags set before the view is opened, so the row takes nothing itself; closing the view has
    // to judge by these alone.
    std::vector<std::string> taken;
    // True expects one unit left after closing, false expects none.
    bool stays;
  };
  // Item 15 shows the rule: with obj_taken30 alone it stays, and with obj_taken31 as well it goes.
  // Item 16 needs 32 and 33, so the flags 34 and 35, which spend item 17, leave it in place.
  const std::vector<Row> rows{
      {4, "iner2", {}, true},
      {4, "iner2", {"obj_taken12"}, false},
      {7, "iner4", {"obj_taken11"}, false},
      {10, "iner8", {"obj_taken13"}, true},
      {10, "iner8", {"obj_taken13", "obj_taken14"}, false},
      {15, "iner9", {"obj_taken30"}, true},
      {15, "iner9", {"obj_taken30", "obj_taken31"}, false},
      {16, "iner10", {"obj_taken32", "obj_taken33"}, false},
      {16, "iner10", {"obj_taken34", "obj_taken35"}, true},
      {17, "iner11", {"obj_taken34", "obj_taken35"}, false},
      {2, "iner1", {"obj_taken12", "obj_taken4"}, true},
  };
  std::vector<DropRow> table;
  for (const Row& r : rows) {
    std::string what = std::string(r.view) + " with " + std::to_string(r.taken.size()) + " flags";
    table.push_back(
        {what,
         "main1",
         r.taken,
         {{r.item, 1}},
         "tap inventory_mc.pos2\nexpect label " + std::string(r.view) + "\ntap closeBtn1\nexpect label main1",
         {},
         {{r.item, r.stays ? 1 : 0}},
         {},
         {}});
  }
  testsupport::runDropRows(dropWorld("main2"), table, kSpareObject);
}

// Numbers in a drag are item numbers, not object numbers. A drop that lands sets its obj_hit flag;
// a refused one must leave both the flags and the units as they were. The long Sward is the
// exception on units: it survives two of its three cuts, and only the last missing flag of 21, 22
// and 23 removes it.
TEST_F(Level08Rows, EachDropRowFillsTakesAndShowsWhatItShould) {
  const std::vector<DropRow> rows{
      {"the Cauldron on the fire stand plays it from 32; at 65 the tower door opens",
       "main4",
       {},
       {{14, 1}},
       "drag 14 zm1\nwait 100\nexpect frame door 1\nwait 1800\nexpect frame zm1 66\nexpect frame door 7",
       {"obj_hit1"},
       {{14, 0}},
       {},
       [&] { EXPECT_NE(game().findPath("door.zoom30"), nullptr); }},
      {"the Cauldron lands even in the middle of the stand's tap loop",
       "main4",
       {},
       {{14, 1}},
       "tap zm1.mc\nwait 300\nexpect flag open3 true\ndrag 14 zm1\nwait 1900",
       {"obj_hit1"},
       {{14, 0}},
       {},
       [&] {
         // These are the same end frames as in the row above, although this drop came 300 ms into
         // the tap loop: the landing must not depend on where the loop stood.
         EXPECT_EQ(frameOf("zm1"), 66);
         EXPECT_EQ(frameOf("door"), 7);
       }},
      {"the Cauldron does nothing on another view",
       "zoom17",
       {},
       {{14, 1}},
       "drag 14 zm6.s1\nwait 100",
       {},
       {{14, 1}},
       {},
       [&] { EXPECT_FALSE(Data::flag("obj_hit1")); }},
      {"the Magical Clue on the stand shows its code",
       "zoom5",
       {},
       {{3, 1}},
       "drag 3 zm2\nwait 900\nexpect visible zm2.code",
       {"obj_hit2"},
       {{3, 0}},
       {},
       {}},
      {"the key turns the lock and the game goes back to the chapel",
       "zoom7",
       {},
       {{6, 1}},
       "drag 6 zm3\nwait 1500\nexpect label main3",
       {"obj_hit3"},
       {{6, 0}},
       {},
       {}},
      {"the clue card on the framed clue stops on frame 2, the note beneath it showing",
       "iner2",
       {},
       {{5, 1}},
       "drag 5 zm4\nwait 500\nexpect frame zm4 2\nexpect visible zm4.object12",
       {"obj_hit4"},
       {{5, 0}},
       {},
       {}},
      {"the Sward of item 1 cuts the small pumpkin and is used up",
       "iner4",
       {},
       {{1, 1}},
       "drag 1 zm5\nwait 1300\nexpect frame zm5 26\nexpect visible zm5.object11",
       {"obj_hit5"},
       {{1, 0}},
       {},
       {}},
      {"the first cut of the long Sward keeps it",
       "iner11",
       {},
       {{kSward, 1}},
       "drag 13 zm23\nwait 1300\nexpect frame zm23 28",
       {"obj_hit23"},
       {{kSward, 1}},
       {},
       {}},
      {"the second cut keeps it too",
       "iner9",
       {"obj_hit23"},
       {{kSward, 1}},
       "drag 13 zm21\nwait 100",
       {"obj_hit21"},
       {{kSward, 1}},
       {},
       {}},
      {"the third cut, in whatever order, removes it before its pumpkin opens",
       "iner10",
       {"obj_hit23", "obj_hit21"},
       {{kSward, 1}},
       "drag 13 zm22\nwait 1300\nexpect frame zm22 28",
       {"obj_hit22"},
       {{kSward, 0}},
       {},
       {}},
      {"a second cut on a cut pumpkin does nothing and the Sward stays",
       "iner9",
       {"obj_hit21"},
       {{kSward, 1}},
       "drag 13 zm21\nwait 100",
       {},
       {{kSward, 1}},
       {},
       [&] { EXPECT_FALSE(Data::flag("obj_hit22")); }},
      {"a pumpkin over the third slot fills only it; the stand stays shut",
       "zoom17",
       {},
       {{19, 2}},
       "drag 19 zm6.s3\nwait 200",
       {"obj_hit8"},
       {{19, 1}},
       {{19, "1"}},
       [&] {
         // Slot s3 of zm6 answers to obj_hit8, so its neighbours' flags must stay clear. The stand
         // moves only when 6 to 9 are all set, as the next row shows by starting with three of
         // them and filling s2, which sets 7.
         EXPECT_FALSE(Data::flag("obj_hit6"));
         EXPECT_FALSE(Data::flag("obj_hit7"));
         EXPECT_EQ(frameOf("zm6"), 1);
       }},
      {"the fourth pumpkin, in any order, plays the stand: a skull shows",
       "zoom17",
       {"obj_hit6", "obj_hit8", "obj_hit9"},
       {{19, 1}},
       "drag 19 zm6.s2\nwait 600\nexpect visible zm6.object26",
       {"obj_hit7"},
       {{19, 0}},
       {},
       {}},
      {"a pumpkin released on another view fills nothing",
       "zoom20",
       {},
       {{19, 1}},
       "drag 19 zm11.s1\nwait 100",
       {},
       {{19, 1}},
       {},
       [&] { EXPECT_FALSE(Data::flag("obj_hit11")); }},
      {"four skulls on the altar give the full Cauldron",
       "zoom20",
       {},
       {{21, 4}},
       "drag 21 zm11.s1\ndrag 21 zm11.s2\ndrag 21 zm11.s3\ndrag 21 zm11.s4\nwait 600\nexpect visible zm11.object10",
       {"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit14"},
       {{21, 0}},
       {},
       {}},
      {"two old skulls on the stand give an eye",
       "zoom13",
       {},
       {{18, 2}},
       "drag 18 zm16.s1\ndrag 18 zm16.s2\nwait 600\nexpect visible zm16.object25",
       {"obj_hit16", "obj_hit17"},
       {{18, 0}},
       {},
       {}},
      {"two eyes in the mask give the tile clue",
       "zoom18",
       {},
       {{20, 2}},
       "drag 20 zm18.s1\ndrag 20 zm18.s2\nwait 300\nexpect visible zm18.object9",
       {"obj_hit18", "obj_hit19"},
       {{20, 0}},
       {},
       {}},
  };
  testsupport::runDropRows(dropWorld("main2"), rows, kSpareObject);
}

TEST_F(Level08Rows, ASlotGroupCompletedElsewherePlaysNothingUntilItsViewShowsItFull) {
  // The last socket filled from a saved game: a release on another view runs the group test, but
  // the altar is not on the view, so nothing plays; the altar's view then shows it full at once.
  newGameOn("zoom17", {"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit14"}, "main2");
  // The skull is given under a spare object's flag, so none of the level's own skulls counts as
  // taken.
  ASSERT_TRUE(game().clickFunction(21, "obj_taken50"));
  wait(600);
  // Item 21 belongs on the altar, so the pumpkins' slot refuses it: the unit stays and zm6 keeps
  // to frame 1, even though the altar's four flags are all set.
  ASSERT_TRUE(play("drag 21 zm6.s1\nwait 100", "elsewhere").ok);
  EXPECT_EQ(unitsHeld(game(), 21), 1);
  EXPECT_EQ(frameOf("zm6"), 1);
  visit("main1");
  visit("zoom20");
  // Nothing was dropped on this view, so frame 8 can only come from the four saved flags being
  // read as the view is shown.
  EXPECT_EQ(frameOf("zm11"), 8);
}

TEST_F(Level08Rows, OnlyTheSixthSeedInAnyOrderStartsTheExitDoor) {
  // Four of the six seed flags are set at the start, leaving objects 34 and 35. With obj_hit23 the
  // pumpkin of this view is already cut, so both can be tapped.
  newGameOn("iner11", {"obj_hit23", "obj_taken30", "obj_taken32", "obj_taken33", "obj_taken31"}, "main2");
  ASSERT_TRUE(play("tap object35\nwait 600", "fifth").ok);
  EXPECT_EQ(frameOf("door"), 1);
  // Flags set at the start add no units: only the tap on object 35 counts, taking the slot from 50
  // to 51.
  EXPECT_EQ(unitsHeld(game(), kSeedItem), 51);
  ASSERT_TRUE(play("tap object34\nwait 100", "sixth").ok);
  // The door is still playing 100 ms after the tap, so the test asks only that it has left frame
  // 1, not for an exact frame.
  EXPECT_GT(frameOf("door"), 1);
  wait(2000);
  EXPECT_EQ(game().currentLabel(), "end");
}

TEST_F(Level08Rows, ClosingTheSeedsViewWhileTheDoorOpensCannotTakeTheWayToTheDoor) {
  // The last seed taken: the door holds input off until the end, so a tap on the close button
  // (which would remove the examined pumpkin and leave for a view without the door) does nothing.
  newGameOn("main4", {}, "main2");
  // Item 17 goes to slot 2, behind the starting seeds, which is the slot tapped below to open
  // iner11.
  ASSERT_TRUE(game().clickFunction(17, "obj_taken17"));
  wait(600);
  // Sets five of the six seeds, 30 to 34, so the tap on object 35 is the one that completes them.
  for (int n = 30; n <= 34; ++n) Data::setFlag("obj_taken" + std::to_string(n), true);
  Data::setFlag("obj_hit23", true);
  ASSERT_TRUE(play("tap inventory_mc.pos2\nexpect label iner11\ntap object35\nwait 700", "the sixth seed").ok);
  EXPECT_FALSE(inputOn());
  tapAt(104 + 45, 440 + 18);  // the close button's middle
  wait(100);
  // With 34 and 35 both taken, closing this view would now spend item 17. The label and the unit
  // count together show that the tap did neither half of that.
  EXPECT_EQ(game().currentLabel(), "iner11");
  EXPECT_EQ(unitsHeld(game(), 17), 1);
  wait(2000);
  EXPECT_EQ(game().currentLabel(), "end");
}

// Here no seed is taken during play: all six flags are set before the pumpkin's view opens, so the
// door must start from the view being shown rather than from a pickup.
TEST_F(Level08Rows, AContinuedGameWithEverySeedTakenOpensTheDoorOnItsViewAndEnds) {
  newGameOn("main4", {}, "main2");
  ASSERT_TRUE(game().clickFunction(16, "obj_taken16"));
  wait(600);
  for (int n = 30; n <= 35; ++n) Data::setFlag("obj_taken" + std::to_string(n), true);
  ASSERT_TRUE(play("tap inventory_mc.pos2\nwait 100", "the pumpkin's view").ok);
  EXPECT_EQ(game().currentLabel(), "iner10") << "the door opens before the level ends";
  // Read 100 ms after the tap, while the door is on its way: the view has not changed yet, and
  // input is already held off until the level ends.
  EXPECT_GE(frameOf("door"), 2);
  EXPECT_FALSE(inputOn());
  wait(2000);
  EXPECT_EQ(game().currentLabel(), "end");
}

}  // namespace
}  // namespace keyhole::level08
