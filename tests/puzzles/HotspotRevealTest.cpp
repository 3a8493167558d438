// The room's hotspot reveal: each highlight once per tap, spent ones stay hidden, back to rest.

#include "levelstate/Data.h"
#include "puzzles/HotspotReveal.h"
#include "support/PuzzleFixture.h"

namespace keyhole::puzzletest {
namespace {

// Taps reveal clips in a started view, steps frames and checks which highlights began by comparing
// name-to-count maps. The counts live in CountingAnim and add up over the taps of a test, while
// Data's flags decide what a tap may start. A test therefore sets its flags before the tap and
// lets one flash finish before tapping again.
class HotspotRevealTest : public PuzzleTest {
 protected:
  HotspotReveal& reveal() { return *as<HotspotReveal>("reveal"); }
  // Returns a copy, so indexing a missing name adds it here only; resetting the counts takes
  // CountingAnim::starts().clear().
  std::map<std::string, int> starts() { return CountingAnim::starts(); }
};

TEST_F(HotspotRevealTest, ATapPlaysEachListedHighlightOnceThenRests) {
  start("main2");
  tap("gameMc.reveal.mc");
  frames(1);
  // Comparing the whole map also catches a highlight that should not have started.
  EXPECT_EQ((std::map<std::string, int>{{"zom1", 1}, {"zom2", 1}, {"zom30", 1}}), starts());
  tap("gameMc.reveal.mc");  // while it flashes: nothing new
  Data::enablefalse();      // the end frame turns input on again
  frames(6);
  EXPECT_EQ(reveal().currentFrame(), 1);
  EXPECT_FALSE(reveal().isPlaying());
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(starts()["zom1"], 1);

  tap("gameMc.reveal.mc");
  frames(8);
  EXPECT_EQ(starts()["zom1"], 2);
  EXPECT_EQ(starts()["zom30"], 2);
  EXPECT_EQ(reveal().currentFrame(), 1);
}

TEST_F(HotspotRevealTest, ATapMarksItsFlagWhereItHasOne) {
  start("main2");
  tap("gameMc.quietreveal.mc");
  frames(8);
  // Has to run before the flagged reveal is tapped, since that tap sets open[37].
  for (int n = 1; n <= 40; ++n) EXPECT_FALSE(Data::open[n]) << "a reveal without a flag marks none: open" << n;
  tap("gameMc.reveal.mc");
  EXPECT_TRUE(Data::open[37]);
  EXPECT_EQ(stored("open37"), Value(true));
}

TEST_F(HotspotRevealTest, AHighlightWhoseSkipFlagsHoldIsNotStarted) {
  start("main2");
  Data::obj_taken[30] = true;
  tap("gameMc.reveal.mc");
  frames(1);
  EXPECT_EQ((std::map<std::string, int>{{"zom1", 1}, {"zom2", 1}}), starts());
  // Lets the first flash end, because a tap during it would start nothing.
  frames(8);
  Data::obj_taken[30] = false;
  tap("gameMc.reveal.mc");
  frames(1);
  EXPECT_EQ(starts()["zom30"], 1) << "once the flag is clear the highlight flashes again";
}

TEST_F(HotspotRevealTest, AHighlightWithOnlyWhenFlashesOnceAllItsFlagsHold) {
  struct Case {
    std::vector<int> hits;  // obj_hit flags set before the tap
    bool zom1Flashes;
  };
  const Case cases[] = {{{}, false}, {{15}, false}, {{16}, false}, {{15, 16}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.hits));
    // The {16} case expects no zom1 flash, so start must have dropped the obj_hit[15] set by the
    // case before.
    start("main2");
    for (int n : c.hits) Data::obj_hit[n] = true;
    CountingAnim::starts().clear();
    tap("gameMc.gatedreveal.mc");
    frames(1);
    // zom2 is not gated, so it flashes in all four cases.
    std::map<std::string, int> expected{{"zom2", 1}};
    if (c.zom1Flashes) expected["zom1"] = 1;
    EXPECT_EQ(expected, starts());
  }
}

TEST_F(HotspotRevealTest, SpentHighlightsStayHiddenAndAnEmptyListFlashesNothing) {
  start("main1");
  Data::obj_taken[6] = true;
  Data::enablefalse();
  visit("main2");
  Data::enabletrue();
  tap("gameMc.reveal.mc");
  frames(8);
  EXPECT_FALSE(shown("zom2"));
  EXPECT_TRUE(shown("zom1"));
  Data::enablefalse();
  // The end frame turns input on even when nothing had blocked it, and with no shell at all.
  start("main2", /*hosted=*/false);
  CountingAnim::starts().clear();
  tap("gameMc.quietreveal.mc");
  frames(8);
  EXPECT_TRUE(starts().empty());
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(as<HotspotReveal>("quietreveal")->currentFrame(), 1);
}

}  // namespace
}  // namespace keyhole::puzzletest
