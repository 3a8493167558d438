// TapSet on the boards levels 4 and 10 place: the chain of three boards with their own flags, the
// clear rules (an uncounted tile, a second tap, a missing prerequisite), the delayed darkening
// that a quick right tap survives, and the solved clip on entry.

#include <gtest/gtest.h>

#include "levelstate/Data.h"
#include "puzzles/TapSet.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

// Plays the tap-set boards by tile name and compares the count from countt(), the frames of the
// tiles and the solved flags. The count starts at 1 and grows with each counted tap, so it reads
// one more than the tiles marked. Marks change at the tap, while darkening and the step to the
// next board come later, so tests wait before they look at frames. Most tests set the prerequisite
// flag and enter the view again before tapping.
class TapSetTest : public FamilySteps {
 protected:
  // The prefix picks the board: "s", "v" and "c" name the tiles of the three boards in tapset4.
  void tapTiles(const std::string& view, const std::string& prefix, const std::vector<int>& tiles) {
    for (int t : tiles) tap(view + "." + prefix + std::to_string(t));
  }
  // Frame 2 is the lit look. The count has to cover the board's uncounted tiles too, since a tap
  // lights those as well.
  int litTiles(const std::string& view, const std::string& prefix, int count) const {
    int lit = 0;
    for (int t = 1; t <= count; ++t) lit += frameOf(view + "." + prefix + std::to_string(t)) == 2 ? 1 : 0;
    return lit;
  }
  // Looks the puzzle up on every call, so no test holds a reference across a revisit.
  TapSet& set(const std::string& view) const { return *puzzle<TapSet>(view); }
};

TEST_F(TapSetTest, Level4ChainsThreeBoardsEachWithItsFlagThenReveals) {
  start("tapset4");
  setFlag("Clue6_saw");
  revisit("tapset4");
  ASSERT_EQ(frameOf("tapset4"), 1);
  // Six of the seven counted tiles, out of order: the order is free, and the flag must wait for
  // tile 4.
  tapTiles("tapset4", "s", {7, 1, 5, 2, 6, 3});
  EXPECT_FALSE(flag("puzzlesolved3"));
  tapTiles("tapset4", "s", {4});
  EXPECT_TRUE(flag("puzzlesolved3"));
  EXPECT_EQ(stored("puzzlesolved3"), Value(true));
  EXPECT_FALSE(inputOn()) << "a solved board blocks input until the next shows";
  wait(210);
  EXPECT_EQ(frameOf("tapset4"), 2);
  EXPECT_TRUE(inputOn());
  // Marks do not carry over from the first board; the second starts counting afresh.
  EXPECT_EQ(set("tapset4").countt(), 1);
  tapTiles("tapset4", "v", {5, 4, 3, 2, 1});
  EXPECT_TRUE(flag("puzzlesolved4"));
  wait(210);
  EXPECT_EQ(frameOf("tapset4"), 3);
  tapTiles("tapset4", "c", {1, 2, 3, 4, 5});
  EXPECT_TRUE(flag("puzzlesolved5"));
  EXPECT_EQ(stored("puzzlesolved5"), Value(true));
  EXPECT_FALSE(inputOn());
  wait(210);
  EXPECT_GE(frameOf("tapset4"), 4);
  waitForReveal("tapset4");
  EXPECT_EQ(frameOf("tapset4"), 9);
  EXPECT_TRUE(inputOn());
  setFlag("obj_taken13");
  revisit("tapset4");
  EXPECT_EQ(frameOf("tapset4"), 9);
  EXPECT_FALSE(at("tapset4.object13")->visible);
}

TEST_F(TapSetTest, ClearRulesResetTheMarksAndDarkenTheBoardLater) {
  struct Case {
    const char* name;
    std::vector<int> taps;  // on board s, after s1 and s2 counted
  };
  // Board s has nine tiles, of which 1 to 7 count. Tile 2 is a counted one, but a repeated tap
  // clears just as tiles 8 and 9 do.
  const std::vector<Case> cases = {
      {"an uncounted tile", {8}},
      {"the last uncounted tile", {9}},
      {"a second tap on a counted tile", {2}},
  };
  start("tapset4");
  setFlag("Clue6_saw");
  for (const Case& c : cases) {
    revisit("tapset4");
    tapTiles("tapset4", "s", {1, 2});
    EXPECT_EQ(set("tapset4").countt(), 3) << c.name;
    tapTiles("tapset4", "s", c.taps);
    EXPECT_EQ(set("tapset4").countt(), 1) << c.name;
    // Tapping 8 or 9 leaves three tiles lit, but the repeated tap on 2 leaves only 1 and 2, so the
    // shared lower bound is 2.
    EXPECT_GE(litTiles("tapset4", "s", 9), 2) << c.name << ": every tap lights its tile first";
    wait(150);
    EXPECT_EQ(litTiles("tapset4", "s", 9), 0) << c.name << ": darkened 100 ms later";
    // The marks restart from nothing: seven fresh taps solve the board.
    tapTiles("tapset4", "s", {1, 2, 3, 4, 5, 6, 7});
    EXPECT_TRUE(flag("puzzlesolved3")) << c.name;
    wait(210);
    // Without this the next case would find the flag already true and its check would prove
    // nothing. The wait before it lets the step after the solve run out first.
    Data::puzzlesolved[3] = false;
  }
}

TEST_F(TapSetTest, WithoutThePrerequisiteEveryTapClears) {
  start("tapset4");
  for (int t = 1; t <= 7; ++t) {
    tap("tapset4.s" + std::to_string(t));
    EXPECT_EQ(set("tapset4").countt(), 1);
  }
  wait(500);
  EXPECT_FALSE(flag("puzzlesolved3"));
  EXPECT_EQ(litTiles("tapset4", "s", 9), 0);
}

TEST_F(TapSetTest, RightTapInsideTheClearingCountsButItsTileIsDarkened) {
  start("tapset4");
  setFlag("Clue6_saw");
  revisit("tapset4");
  // Tile 9 starts a clearing, and tile 1 is tapped before the darkening runs, so it counts and the
  // count goes from 1 to 2.
  tapTiles("tapset4", "s", {9, 1});
  EXPECT_EQ(set("tapset4").countt(), 2);
  wait(150);
  EXPECT_EQ(frameOf("tapset4.s1"), 1);
  // Six taps complete the seven only because the mark of tile 1 outlived its light.
  tapTiles("tapset4", "s", {2, 3, 4, 5, 6, 7});
  EXPECT_TRUE(flag("puzzlesolved3"));
}

TEST_F(TapSetTest, LeavingAfterTwoBoardsStartsAgainAtTheFirst) {
  start("tapset4");
  setFlag("Clue6_saw");
  revisit("tapset4");
  tapTiles("tapset4", "s", {1, 2, 3, 4, 5, 6, 7});
  wait(210);
  tapTiles("tapset4", "v", {1, 2, 3, 4, 5});
  wait(210);
  ASSERT_EQ(frameOf("tapset4"), 3);
  // Both flags are set by now, yet entry goes back to the first board: only the solved end of the
  // whole chain is kept, not the place within it.
  revisit("tapset4");
  EXPECT_EQ(frameOf("tapset4"), 1);
  EXPECT_TRUE(flag("puzzlesolved3"));
  EXPECT_TRUE(flag("puzzlesolved4"));
}

TEST_F(TapSetTest, BoardSolvedThenViewLeftStillUnblocksAndNeverReplays) {
  start("tapset4");
  setFlag("Clue6_saw");
  revisit("tapset4");
  tapTiles("tapset4", "s", {1, 2, 3, 4, 5, 6});
  tap("tapset4.s7");
  tap("tapset4.s7");  // a later tap on the solved board reaches no listener
  EXPECT_TRUE(flag("puzzlesolved3"));
  // Leaves with no wait after the solve, so the step that gives input back is still pending and
  // has to run without its board.
  visit("main1");
  wait(300);
  EXPECT_TRUE(inputOn()) << "the pending step found no board and gave input back";
}

TEST_F(TapSetTest, Level10BoardBehindItsLidCountsTenOfSixteen) {
  start("tapset10");
  setFlag("Clue1_saw");
  revisit("tapset10");
  EXPECT_EQ(frameOf("tapset10"), 1);
  openLid("tapset10");
  EXPECT_TRUE(flag("open6"));
  tapTiles("tapset10", "s", {10, 9, 8, 7, 6, 5, 4, 3, 2});
  EXPECT_FALSE(flag("puzzlesolved1"));
  tapTiles("tapset10", "s", {11});
  EXPECT_EQ(set("tapset10").countt(), 1) << "tiles 11 to 16 clear";
  // Tile 11 wiped the nine marks, so tile 1 alone would not finish the board and all ten are
  // tapped again.
  tapTiles("tapset10", "s", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_TRUE(flag("puzzlesolved1"));
  wait(210);
  EXPECT_GE(frameOf("tapset10"), 3);
  waitForReveal("tapset10");
  EXPECT_EQ(frameOf("tapset10"), 10);
  EXPECT_TRUE(inputOn());
  revisit("tapset10");
  EXPECT_EQ(frameOf("tapset10"), 10) << "solved: no lid on entry";
}

}  // namespace
}  // namespace keyhole::familytest
