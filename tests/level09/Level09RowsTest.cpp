// Level 9's tables as a player meets them: which object gives which item, the
// envelope that leaves once its card is taken, the pumpkins that open the pumpkin board, every drop
// row (the hammer on its two bricks in either order and in one release) and the seed-pair display.
// Rows are played with no shell, each in a new game.

#include <string>
#include <vector>

#include "engine/InventorySlot.h"
#include "engine/PickupRules.h"
#include "level09/Level09Fixture.h"
#include "levels/level09/Level09Tables.h"
#include "levelstate/Data.h"
#include "platform/host/FrameLoop.h"
#include "tests/support/DropRows.h"

namespace keyhole::level09 {
namespace {

using testsupport::DropRow;
using testsupport::unitsHeld;

constexpr int kSpareObject = 50;  // obj_taken50 on: objects no view of these rows places

class Level09Rows : public Level09Test {};

// Checks the borders of the ranges, where an entry off by one would show: objects 20 and 24 both
// give item 20 and 25 begins item 21, while 33 and 42 both give the seed item. Objects 1, 14 and
// 19 give the item of their own number.
TEST(Level09Tables, ObjectsGiveTheirItems) {
  const std::vector<StackedPickup> ranges = navigationTables().pickups;
  const std::vector<std::pair<int, int>> cases{{1, 1},   {14, 14},        {19, 19},       {20, 20}, {24, 20},
                                               {25, 21}, {28, 21},        {29, 22},       {30, 22}, {31, 23},
                                               {32, 23}, {33, kSeedItem}, {42, kSeedItem}};
  for (const auto& [object, item] : cases) EXPECT_EQ(itemForObject(ranges, object), item) << "object " << object;
}

// A row reads in this order: name, view, flags set beforehand, units held, script, flags the
// script must set, units left. The two envelope rows differ only in obj_taken8: without it closing
// the view leaves one unit of item 6, with it none. The last two rows tell the pumpkins apart: a
// tap on item 17 opens iner7, while a press on item 14 keeps main4 on screen.
TEST_F(Level09Rows, InspectionViewsAndTheEnvelopesCloseRule) {
  // Slot 1 holds the seeds; the item pressed is in slot 2.
  const std::vector<DropRow> rows{
      {"the envelope stays while its card is inside",
       "main2",
       {},
       {{6, 1}},
       "tap inventory_mc.pos2\nexpect label iner5\ntap closeBtn1\nexpect label main2",
       {},
       {{6, 1}},
       {},
       {}},
      {"the envelope goes once its card is taken",
       "main2",
       {"obj_taken8"},
       {{6, 1}},
       "tap inventory_mc.pos2\nexpect label iner5\ntap closeBtn1\nexpect label main2",
       {},
       {{6, 0}},
       {},
       {}},
      {"each of the five pumpkins opens the pumpkin board",
       "main4",
       {},
       {{17, 1}},
       "tap inventory_mc.pos2\nexpect label iner7\ntap closeBtn1\nexpect label main4",
       {},
       {{17, 1}},
       {},
       {}},
      {"the big pumpkin, also named Pumpkin, is dragged",
       "main4",
       {},
       {{14, 1}},
       "press inventory_mc.pos2\nexpect label main4\nrelease inventory_mc.pos2",
       {},
       {{14, 1}},
       {},
       {}},
  };
  testsupport::runDropRows(dropWorld("main2"), rows, kSpareObject);
}

// The last entry of a row is an optional check run after its script, used for frames and for flags
// that must stay unset. The hammer rows cover both orders: with neither brick broken the drop
// leaves the hammer, and with obj_hit2 or obj_hit3 already set the drop on the remaining brick
// takes it.
TEST_F(Level09Rows, EachDropRowFillsTakesAndShowsWhatItShould) {
  // Stacked items lose one unit for each place filled: two skulls with one drop leave 1, five
  // devils with five drops leave 0. A devil dropped on s1 when obj_hit6 is already set keeps its
  // unit and does not pass on to the next place, so obj_hit7 stays unset. The second flower's row
  // reads frame 1 straight after the drop and frame 8 only after the wait, which pins down the
  // delay before the vase opens.
  const std::vector<DropRow> rows{
      {"the key opens the cellar door",
       "main2",
       {},
       {{4, 1}},
       "drag 4 zm1\nwait 2000",
       {"obj_hit1"},
       {{4, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm1"), 40); }},
      {"the first brick keeps the hammer",
       "main4",
       {},
       {{kHammer, 1}},
       "drag 9 zm2\nwait 100",
       {"obj_hit2"},
       {{kHammer, 1}},
       {},
       [&] { EXPECT_FALSE(Data::flag("obj_hit3")); }},
      {"the second brick takes the hammer",
       "main4",
       {"obj_hit2"},
       {{kHammer, 1}},
       "drag 9 zm3\nwait 100",
       {"obj_hit3"},
       {{kHammer, 0}},
       {},
       {}},
      {"the other order",
       "main4",
       {"obj_hit3"},
       {{kHammer, 1}},
       "drag 9 zm2\nwait 100",
       {"obj_hit2"},
       {{kHammer, 0}},
       {},
       {}},
      {"the big pumpkin in the box leads to the maze",
       "zoom2",
       {},
       {{14, 1}},
       "drag 14 zm4\nexpect label zoom42",
       {"obj_hit4"},
       {{14, 0}},
       {},
       {}},
      {"the brush on the easel",
       "zoom9",
       {},
       {{10, 1}},
       "drag 10 zm5\nwait 2000",
       {"obj_hit5"},
       {{10, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm5"), 44); }},
      {"the button arms the slider",
       "zoom11",
       {},
       {{12, 1}},
       "drag 12 zm19\nwait 100",
       {"obj_hit19"},
       {{12, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm19"), 2); }},
      {"the torn card only in the envelope's view",
       "zoom9",
       {},
       {{7, 1}},
       "drag 7 zm5\nwait 100",
       {},
       {{7, 1}},
       {},
       [&] { EXPECT_FALSE(Data::flag("obj_hit20")); }},
      {"the torn card in the envelope shows the card inside",
       "iner5",
       {},
       {{7, 1}},
       "drag 7 zm20\nwait 100",
       {"obj_hit20"},
       {{7, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm20"), 2); }},
      {"five devils fill the altar and open it",
       "zoom1",
       {},
       {{20, 5}},
       "drag 20 zm6.s1\ndrag 20 zm6.s2\ndrag 20 zm6.s3\ndrag 20 zm6.s4\ndrag 20 zm6.s5\nwait 1000",
       {"obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9", "obj_hit10"},
       {{20, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm6"), 8); }},
      {"a devil over a filled place stays",
       "zoom1",
       {"obj_hit6"},
       {{20, 1}},
       "drag 20 zm6.s1\nwait 100",
       {},
       {{20, 1}},
       {{20, "1"}},
       [&] { EXPECT_FALSE(Data::flag("obj_hit7")); }},
      {"four stars open the plate",
       "zoom4",
       {},
       {{21, 4}},
       "drag 21 zm11.s1\ndrag 21 zm11.s2\ndrag 21 zm11.s3\ndrag 21 zm11.s4\nwait 1000",
       {"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit14"},
       {{21, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm11"), 8); }},
      {"two small pumpkins open the stair gate",
       "main3",
       {},
       {{22, 2}},
       "drag 22 zm15.s1\ndrag 22 zm15.s2\nwait 1000",
       {"obj_hit15", "obj_hit16"},
       {{22, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm15"), 9); }},
      {"one skull fills one place of the niche",
       "main2",
       {},
       {{23, 2}},
       "drag 23 zm17.s2\nwait 100",
       {"obj_hit18"},
       {{23, 1}},
       {},
       [&] { EXPECT_EQ(frameOf("zm17"), 1); }},
      {"a flower only in its own place",
       "zoom21",
       {},
       {{2, 1}},
       "drag 2 zm26.s1\nwait 200",
       {},
       {{2, 1}},
       {},
       [&] { EXPECT_FALSE(Data::flag("obj_hit26")); }},
      {"the first flower plays only its place",
       "zoom21",
       {},
       {{1, 1}},
       "drag 1 zm26.s1\nwait 200",
       {"obj_hit26"},
       {{1, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm26"), 1); }},
      {"the second flower opens the vase a moment later",
       "zoom21",
       {"obj_hit26"},
       {{2, 1}},
       "drag 2 zm26.s2\nexpect frame zm26 1\nwait 1000",
       {"obj_hit27"},
       {{2, 0}},
       {},
       [&] { EXPECT_EQ(frameOf("zm26"), 8); }},
  };
  // The checks reach frameOf through the captured this, so the rows are played here, while the
  // fixture is alive.
  testsupport::runDropRows(dropWorld("main2"), rows, kSpareObject);
}

TEST_F(Level09Rows, OneHammerReleaseOverBothBricksBreaksBothAndTheHammerLeaves) {
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  // The hammer is handed over under a spare flag, so no object placed in main4 counts as taken.
  ASSERT_TRUE(game().clickFunction(kHammer, "obj_taken50"));
  wait(550);
  visit("main4");
  // The slot is looked up by the item it holds, so the test does not depend on the hammer's
  // position in the inventory.
  InventorySlot* slot = game().inventory().slot(game().inventory().getspace(kHammer));
  DisplayObject* left = game().find("zm2");
  DisplayObject* right = game().find("zm3");
  ASSERT_TRUE(slot && left && right);
  const Rect from = slot->bounds();
  const Rect a = left->bounds();
  const Rect b = right->bounds();
  // The release point lies between the bricks, so a wide gap would let the dragged hammer miss one
  // or both of them. This fails first if the scene moves them apart.
  ASSERT_LT(b.x - (a.x + a.w), 20) << "the two bricks lie side by side";
  // x is the middle of the gap. With the left brick at 100 and 50 wide and the right one at 160,
  // the gap runs from 150 to 160 and x is 155, equally far from both.
  const double x = (a.x + a.w + b.x) / 2;
  const double y = a.y + a.h / 2;
  // The press gets a tick of its own, so the drag has begun before the move and the release
  // arrive.
  loop_->queuePointerDown(from.x + from.w / 2, from.y + from.h / 2);
  loop_->tick();
  // Move and release share one tick and one point, so both bricks have to be found by a single
  // drop. Two drops would only repeat what the rows above cover.
  loop_->queuePointerMove(x, y);
  loop_->queuePointerUp(x, y);
  loop_->tick();
  EXPECT_TRUE(Data::flag("obj_hit2"));
  EXPECT_TRUE(Data::flag("obj_hit3"));
  EXPECT_EQ(unitsHeld(game(), kHammer), 0);
  int fits = 0;
  for (const std::string& s : playedSounds()) fits += s == "fit" ? 1 : 0;
  EXPECT_EQ(fits, 0) << "no shell, no sounds";
}

TEST_F(Level09Rows, APairEmptiedByTheLastPickUpShowsItsEndLookAtTheNext) {
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  Data::setFlag("puzzlesolved14", true);
  // These are the five pumpkins of the board. Their flags and puzzlesolved14 are set before iner7
  // is visited, because the view takes its look from them on entry; the frame 2 asserted below
  // depends on it.
  for (int k = 15; k <= 19; ++k) Data::setFlag("obj_taken" + std::to_string(k), true);
  visit("main4");
  visit("iner7");
  ASSERT_EQ(frameOf("puzz"), 2);
  PlayRunner::Outcome first = play("tap puzz.v1.object33\nwait 600\ntap puzz.v1.object34\nwait 600", "pair");
  ASSERT_TRUE(first.ok) << first.message;
  EXPECT_EQ(frameOf("puzz.v1"), 1) << "the pair the pick-up completes keeps its look";
  // Taking object 35 from the second pair is what moves the first pair to its end frame. The
  // second pair still holds an object and stays on frame 1.
  PlayRunner::Outcome next = play("tap puzz.v2.object35\nwait 600", "next");
  ASSERT_TRUE(next.ok) << next.message;
  EXPECT_EQ(frameOf("puzz.v1"), kPairEndFrame);
  EXPECT_EQ(frameOf("puzz.v2"), 1);
  // Objects 33, 34 and 35 each add one seed to the starting stack.
  EXPECT_EQ(unitsHeld(game(), kSeedItem), kSeedStart + 3);
}

TEST_F(Level09Rows, TheRoomCopiesOfTheBoardsGiveWayOnceTheirObjectIsTaken) {
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  // Both boards are solved while their objects are still untaken, the state in which the room
  // copies must stay usable and the hotspots zoom40 and zoom41 must be gone.
  Data::setFlag("puzzlesolved8", true);
  Data::setFlag("puzzlesolved9", true);
  visit("main4");
  EXPECT_EQ(frameOf("sortroom"), 9);
  EXPECT_EQ(frameOf("swaproom"), 3);
  EXPECT_FALSE(game().find("zoom40")->visible) << "the sorting board's own hotspot is spent";
  EXPECT_FALSE(game().find("zoom41")->visible);
  ASSERT_NE(game().findPath("sortroom.zoom14"), nullptr);
  EXPECT_TRUE(game().findPath("sortroom.zoom14")->visible);
  EXPECT_TRUE(game().findPath("swaproom.zoom13")->visible);
  // Setting a flag directly does not redraw the view on screen, so the test leaves for main3 and
  // comes back to have main4 built from the new flags.
  Data::setFlag("obj_taken11", true);
  Data::setFlag("obj_taken16", true);
  visit("main3");
  visit("main4");
  EXPECT_FALSE(game().findPath("sortroom.zoom14")->visible);
  EXPECT_FALSE(game().findPath("sortroom.object11")->visible);
  EXPECT_FALSE(game().findPath("swaproom.zoom13")->visible);
  EXPECT_FALSE(game().find("zom13")->visible);
  EXPECT_FALSE(game().find("zom14")->visible);
}

}  // namespace
}  // namespace keyhole::level09
