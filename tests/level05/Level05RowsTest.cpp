// Level 5's tables as a player meets them: which object gives which item, when an examined item
// leaves on closing its view, every drop row (the knife leaving on its fifth cut in either order)
// and the wrong presses of the tap puzzles. Rows are played with no shell, each in a new game.

#include <string>
#include <vector>

#include "engine/PickupRules.h"
#include "level05/Level05Fixture.h"
#include "levels/level05/Level05Tables.h"
#include "levelstate/Data.h"
#include "tests/support/DropRows.h"

namespace keyhole::level05 {
namespace {

using testsupport::DropRow;
using testsupport::unitsHeld;

// The rows and checks here name no object above 40, so numbering from 50 keeps held items away
// from flags the close rules read, such as obj_taken22 to obj_taken24.
constexpr int kSpareObject = 50;  // obj_taken50 on: objects no view of these rows places

// Empty, but TEST_F takes its suite name from this class. The table test below uses plain TEST and
// so needs another suite name, since googletest does not allow both kinds in one suite.
class Level05Rows : public Level05Test {};

// Looks items up in the pickup table alone, with no level loaded. An object inside a stacked range
// gives the range's shared item; the objects tried outside the ranges (1, 9, 13 and 34) give the
// item of their own number.
TEST(Level05Tables, ObjectsGiveTheirItems) {
  // Held by value, so the loop below does not depend on how long the object returned by
  // navigationTables() lives.
  const std::vector<StackedPickup> ranges = navigationTables().pickups;
  // Pairs of object and expected item, chosen at the range edges: 13 and 14, 17 and 18, 21 and 22,
  // 33 and 34. An edge moved by one fails here; were the pumpkin range to start at 17, the pair
  // for 17 would no longer give kStatue.
  const std::vector<std::pair<int, int>> cases{{1, 1},
                                               {9, 9},
                                               {13, 13},
                                               {14, kStatue},
                                               {15, kStatue},
                                               {17, kStatue},
                                               {18, kPumpkinStack},
                                               {21, kPumpkinStack},
                                               {22, kSeeds},
                                               {25, kSeeds},
                                               {33, kSeeds},
                                               {34, 34}};
  for (const auto& [object, item] : cases) EXPECT_EQ(itemForObject(ranges, object), item) << "object " << object;
}

TEST_F(Level05Rows, ANewGameStartsWithTwentySeeds) {
  startNewGame();
  EXPECT_EQ(unitsHeld(game(), kSeeds), 20);
  // A new game sets this flag itself. Object 40 lies outside 22 to 33, the objects that give
  // seeds, so the starting stack marks none of the pumpkins' seeds as taken.
  EXPECT_TRUE(Data::flag("obj_taken40"));
  // unitsHeld gives the number of units, while this compares the text the counter shows; both must
  // agree on 20.
  EXPECT_EQ(testsupport::counterShown(game(), kSeeds), "20");
}

// Each row lists, in order: its name, the view, flags set beforehand, items held, the play script,
// flags expected, units expected, counter texts expected and an extra check. The close rule wants
// every object of the examined item taken: object 9 for item 4, 22 to 24 for item 10, 31 to 33 for
// item 13. With 22 and 23 taken, item 10 keeps its one unit; adding 24 brings it to 0.
TEST_F(Level05Rows, ClosingAnInspectionViewRemovesOnlyASpentItem) {
  // Slot 1 holds the seeds; the examined item is in slot 2.
  const std::vector<DropRow> rows{
      {"the witch cap stays until its clue is taken",
       "main1",
       {},
       {{4, 1}},
       "tap inventory_mc.pos2\nexpect label iner3\ntap closeBtn1\nexpect label main1",
       {},
       {{4, 1}},
       {},
       {}},
      {"the witch cap goes once object 9 is taken",
       "main1",
       {"obj_taken9"},
       {{4, 1}},
       "tap inventory_mc.pos2\nexpect label iner3\ntap closeBtn1\nexpect label main1",
       {},
       {{4, 0}},
       {},
       {}},
      {"a pumpkin with two of its three seeds taken stays",
       "main1",
       {"obj_taken22", "obj_taken23"},
       {{10, 1}},
       "tap inventory_mc.pos2\nexpect label iner7\ntap closeBtn1",
       {},
       {{10, 1}},
       {},
       {}},
      {"a pumpkin with all three seeds taken goes",
       "main1",
       {"obj_taken22", "obj_taken23", "obj_taken24"},
       {{10, 1}},
       "tap inventory_mc.pos2\nexpect label iner7\ntap closeBtn1",
       {},
       {{10, 0}},
       {},
       {}},
      {"the fourth pumpkin goes with seeds 31 to 33",
       "main2",
       {"obj_taken31", "obj_taken32", "obj_taken33"},
       {{13, 1}},
       "tap inventory_mc.pos2\nexpect label iner10\ntap closeBtn1\nexpect label main2",
       {},
       {{13, 0}},
       {},
       {}},
      {"another pumpkin's seeds do not count",
       "main2",
       {"obj_taken28", "obj_taken29", "obj_taken30"},
       {{13, 1}},
       "tap inventory_mc.pos2\nexpect label iner10\ntap closeBtn1",
       {},
       {{13, 1}},
       {},
       {}},
  };
  testsupport::runDropRows(dropWorld("main2"), rows, kSpareObject);
}

// The knife's five cuts are obj_hit3 and obj_hit21 to obj_hit24, and it leaves when the last of
// them is set, whichever that is. With obj_hit3, 21 and 22 set, cutting zm23 makes four and the
// knife stays; with 21 to 24 set, the sack makes five and it goes. The sack also needs the flags
// puzzlesolved13 and puzzlesolved23 in its row, as the same drag without them leaves obj_hit3
// unset.
TEST_F(Level05Rows, EachDropRowFillsTakesAndShowsWhatItShould) {
  // Scripts name items by number, so rows holding kKnife drag 7. Rows that should change nothing
  // have an empty list of expected flags, and some add a lambda to check that the flag stayed
  // false. The sack row waits only 100 and accepts any frame from 23 on, so it does not depend on
  // how far the clip has played.
  const std::vector<DropRow> rows{
      {"the skull in the socket arms the button grid",
       "zoom12",
       {},
       {{5, 1}},
       "drag 5 zm1\nwait 100",
       {"obj_hit1"},
       {{5, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm1"), 2); }},
      {"the blade opens the witch cap's lining",
       "iner3",
       {},
       {{6, 1}},
       "drag 6 zm2\nwait 1200",
       {"obj_hit2"},
       {{6, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm2"), 22); }},
      {"the knife does nothing on the cellar floor before the tiles open it",
       "main3",
       {},
       {{kKnife, 1}},
       "drag 7 zm3\nwait 100",
       {},
       {{kKnife, 1}},
       {},
       [&] { EXPECT_FALSE(Data::flag("obj_hit3")); }},
      {"the first cut keeps the knife",
       "iner7",
       {},
       {{kKnife, 1}},
       "drag 7 zm21\nwait 1500",
       {"obj_hit21"},
       {{kKnife, 1}},
       {},
       [&] { EXPECT_EQ(frameOf("zm21"), 27); }},
      {"pumpkins first: the knife goes on the sack, the fifth cut",
       "main3",
       {"puzzlesolved13", "puzzlesolved23", "obj_hit21", "obj_hit22", "obj_hit23", "obj_hit24"},
       {{kKnife, 1}},
       "drag 7 zm3\nwait 100",
       {"obj_hit3"},
       {{kKnife, 0}},
       {},
       [&] { EXPECT_GE(frameOf("zm3"), 23); }},
      {"the sack first: the knife goes on the last pumpkin",
       "iner10",
       {"obj_hit3", "obj_hit21", "obj_hit22", "obj_hit23"},
       {{kKnife, 1}},
       "drag 7 zm24\nwait 100",
       {"obj_hit24"},
       {{kKnife, 0}},
       {},
       {}},
      {"four of five cuts keep the knife",
       "iner9",
       {"obj_hit3", "obj_hit21", "obj_hit22"},
       {{kKnife, 1}},
       "drag 7 zm23\nwait 100",
       {"obj_hit23"},
       {{kKnife, 1}},
       {},
       [&] { EXPECT_FALSE(Data::flag("obj_hit24")); }},
      {"three statues fill three sockets and leave the plinth closed",
       "zoom16",
       {},
       {{kStatue, 3}},
       "drag 14 zm6.s1\ndrag 14 zm6.s2\ndrag 14 zm6.s3\nwait 200",
       {"obj_hit6", "obj_hit7", "obj_hit8"},
       {{kStatue, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm6"), 1); }},
      {"the fourth statue plays the plinth",
       "zoom16",
       {"obj_hit6", "obj_hit7", "obj_hit8"},
       {{kStatue, 1}},
       "drag 14 zm6.s4\nwait 200",
       {"obj_hit9"},
       {{kStatue, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm6"), 2); }},
      {"four pumpkins, counter falling, open the stand with pumpkin A",
       "zoom21",
       {},
       {{kPumpkinStack, 4}},
       "drag 15 zm11.s1\ndrag 15 zm11.s2\ndrag 15 zm11.s3\ndrag 15 zm11.s4\nwait 800\nexpect visible zm11.object10",
       {"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit14"},
       {{kPumpkinStack, 0}},
       {},
       {}},
      {"a statue dropped on the wrong view stays",
       "zoom21",
       {},
       {{kStatue, 1}},
       "drag 14 zm11.s1\nwait 100",
       {},
       {{kStatue, 1}},
       {},
       [&] { EXPECT_FALSE(Data::flag("obj_hit11")); }},
  };
  // The lambdas capture by reference and use the fixture, so they are valid only while this test
  // body runs. Rows must not inherit flags: obj_hit24 left over from one knife row would turn the
  // four-cut row into a fifth cut.
  testsupport::runDropRows(dropWorld("main2"), rows, kSpareObject);
}

// A meter rests on frame 1 and moves on one frame for each right press, so three right presses on
// the pad show frame 4. A wrong press returns it to 1 and does not count as the first press of a
// new try: after 1 2 3 1 the pad shows 1, and the 2 that follows is wrong again. Only the next 1
// brings frame 2.
TEST_F(Level05Rows, WrongPressesStartTheTapPuzzlesOver) {
  // The flags set beforehand open each puzzle: obj_taken8 for the bell, Clue7_saw for the pad,
  // obj_hit1 with Clue11_saw for the grid. The panel row first taps panel.mc, which sets open1.
  // Long scripts are adjacent literals joined into one, so each piece but the last must end in a
  // newline or two taps would run together.
  const std::vector<DropRow> rows{
      {"the bell before its clue is taken never rings true",
       "main1",
       {},
       {},
       "tap bell.s1\ntap bell.s1\ntap bell.s1\ntap bell.s1\ntap bell.s1\nwait 1000",
       {},
       {},
       {},
       [&] { EXPECT_FALSE(Data::flag("puzzlesolved1")); }},
      {"with the bell clue, five rings solve it and the clue leaves",
       "main1",
       {"obj_taken8"},
       {{8, 1}},
       "tap bell.s1\ntap bell.s1\ntap bell.s1\ntap bell.s1\ntap bell.s1\nwait 1000\nexpect visible bell.zoom11",
       {"puzzlesolved1"},
       {{8, 0}},
       {},
       {}},
      {"1 2 3 1 on the pad resets at the fourth press, and 2 next is wrong too",
       "zoom8",
       {"Clue7_saw"},
       {},
       "tap pad.s1\ntap pad.s2\ntap pad.s3\nexpect frame pad.m1 4\ntap pad.s1\nexpect frame pad.m1 1\n"
       "tap pad.s2\nexpect frame pad.m1 1\ntap pad.s1\nexpect frame pad.m1 2",
       {},
       {},
       {},
       [&] { EXPECT_FALSE(Data::flag("puzzlesolved6")); }},
      {"the pad's order never starts before its note is seen",
       "zoom8",
       {},
       {},
       "tap pad.s1\ntap pad.s2\nexpect frame pad.m1 1",
       {},
       {},
       {},
       {}},
      {"a decoy of the button grid is a wrong press at any step",
       "zoom12",
       {"obj_hit1", "Clue11_saw"},
       {},
       "tap zm1.s1\ntap zm1.s2\ntap zm1.s19\ntap zm1.s3\nwait 100",
       {},
       {},
       {},
       [&] { EXPECT_FALSE(Data::flag("puzzlesolved9")); }},
      {"the eighteenth right press solves the grid",
       "zoom12",
       {"obj_hit1", "Clue11_saw"},
       {},
       "tap zm1.s1\ntap zm1.s2\ntap zm1.s3\ntap zm1.s4\ntap zm1.s5\ntap zm1.s6\ntap zm1.s7\ntap zm1.s8\n"
       "tap zm1.s9\ntap zm1.s10\ntap zm1.s11\ntap zm1.s12\ntap zm1.s13\ntap zm1.s14\ntap zm1.s15\n"
       "tap zm1.s16\ntap zm1.s17\ntap zm1.s18\nwait 1200\nexpect visible zm1.object15",
       {"puzzlesolved9"},
       {},
       {},
       {}},
      {"1 2 3 4 on the panel is wrong at the fourth press",
       "zoom18",
       {"obj_taken1"},
       {},
       "tap panel.mc\nwait 100\ntap panel.s1\ntap panel.s2\ntap panel.s3\ntap panel.s4\nexpect frame panel.m1 1",
       {"open1"},
       {},
       {},
       [&] { EXPECT_FALSE(Data::flag("puzzlesolved12")); }},
  };
  // Press progress must not carry over between rows: the first pad row ends with one press
  // counted, and the next expects its meter on frame 1.
  testsupport::runDropRows(dropWorld("main2"), rows, kSpareObject);
}

}  // namespace
}  // namespace keyhole::level05
