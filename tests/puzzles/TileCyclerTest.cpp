// Level 1's tile cyclers: fewest taps, input blocked from the success to the last frame, clue
// items used up, prerequisites, overshooting, two-frame ends, and the skip twin.

#include <gtest/gtest.h>

#include "puzzles/TileCycler.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

// Taps tiles up to the target frames listed under "pattern" in each view's params, then checks the
// flag, the items, the blocking of input and the reveal. The parameterized tests run on every
// TileCycler view of level 1, and the later ones pick single views for special ends and for the
// skip. Prerequisites have to be set before the pattern is complete, since the pattern alone does
// not solve. enterTargets() can hold back the final tap, which lets a test look at the state just
// before and just after the solve.
class TileCyclerLevel1 : public FamilySteps, public ::testing::WithParamInterface<std::string> {};

// Reads the instance table, so a TileCycler added there is tested without a change here. It is a
// free function because gtest needs the values before any fixture object exists.
std::vector<std::string> level1Cyclers() {
  std::vector<std::string> views;
  for (const FamilyInstance& in : level1Instances()) {
    if (in.family == "TileCycler") views.push_back(in.view);
  }
  return views;
}

TEST_P(TileCyclerLevel1, SolvesWithTheFewestTapsAndBlocksInputUntilItsLastFrame) {
  const std::string view = GetParam();
  const FamilyInstance& in = instance(view);
  start(view);
  meetPrerequisites(view);
  game().asign(3, 3);  // an item the puzzle does not use
  int tapped = enterTargets(view, "pattern", /*holdLast=*/true);
  EXPECT_FALSE(flag(flagOf(view)));
  EXPECT_TRUE(inputOn());
  lastTargetPress(view, "pattern");
  ++tapped;

  int fewest = 0;
  // Tiles start on frame 1 and a tap moves one frame on, so target t costs t - 1 taps; a pattern
  // of 3, 1, 4 would cost 2 + 0 + 3 = 5.
  for (int t : paramsOf(view)["pattern"].get<std::vector<int>>()) fewest += t - 1;
  EXPECT_EQ(tapped, fewest);
  EXPECT_TRUE(flag(flagOf(view)));
  EXPECT_EQ(stored(flagOf(view)), Value(true));
  for (int item : itemsOf(view)) EXPECT_EQ(game().getspace(item), 0) << "item " << item << " still held";
  EXPECT_NE(game().getspace(3), 0) << "an unlisted item was used up";

  // Blocked through the delay and every reveal frame before the last one.
  EXPECT_FALSE(inputOn());
  wait(150);
  EXPECT_FALSE(inputOn());
  // The time limit keeps a reveal that never ends from hanging the test; the frame check after the
  // loop then fails instead.
  while (frameOf(view) < in.frames && scheduler_.now() < 10000) {
    EXPECT_FALSE(inputOn()) << "input open on reveal frame " << frameOf(view);
    wait(20);
  }
  EXPECT_EQ(frameOf(view), in.frames);
  EXPECT_TRUE(inputOn());
  for (const std::string& object : in.objects) EXPECT_TRUE(at(view + "." + object)->visible) << object;
}

TEST_P(TileCyclerLevel1, OvershotTileStaysUntilTheViewIsEnteredAgain) {
  const std::string view = GetParam();
  start(view);
  meetPrerequisites(view);
  press(view + ".s1", 12);  // tiles have 10 frames: stuck on the last, never back to 1
  EXPECT_EQ(frameOf(view + ".s1"), 10);
  // The other tiles reach their targets, but s1 cannot be turned back from frame 10, so the
  // pattern stays wrong.
  enterTargets(view, "pattern");
  EXPECT_FALSE(flag(flagOf(view)));
  revisit(view);
  EXPECT_EQ(frameOf(view + ".s1"), 1);
}

TEST_P(TileCyclerLevel1, RightPatternWithAPrerequisiteUnsetDoesNotSolve) {
  const std::string view = GetParam();
  start(view);
  const std::vector<std::string> needs = prerequisitesOf(view);
  // Writing i + 1 < size() avoids size() - 1, which would wrap round on an empty list. The test
  // needs at least one prerequisite per view, or nothing would be withheld.
  for (std::size_t i = 0; i + 1 < needs.size(); ++i) setFlag(needs[i]);  // all but the last
  enterTargets(view, "pattern");
  EXPECT_FALSE(flag(flagOf(view)));
  EXPECT_TRUE(inputOn());
}

INSTANTIATE_TEST_SUITE_P(Level1, TileCyclerLevel1, ::testing::ValuesIn(level1Cyclers()),
                         [](const auto& info) { return info.param; });

using TileCyclerTest = FamilySteps;

TEST_F(TileCyclerTest, TwoFrameCyclerUnblocksWithNothingUncoveredAndOpensTheWayToItsLock) {
  start("tc10");
  meetPrerequisites("tc10");
  enterTargets("tc10", "pattern");
  // 199 ms and then 2 more bracket the 200 ms delay, so both a reveal that comes early and one
  // that comes late fail.
  wait(199);
  EXPECT_EQ(frameOf("tc10"), 1);
  EXPECT_FALSE(inputOn());
  wait(2);
  EXPECT_EQ(frameOf("tc10"), 2);
  EXPECT_TRUE(inputOn());

  visit("wl11");
  // No prerequisites are set for wl11 here: what it needs has to come from the cycler just solved
  // and the flags set for it.
  enterTargets("wl11", "combination");
  EXPECT_TRUE(flag("puzzlesolved11"));
}

TEST_F(TileCyclerTest, SolvedCyclerTakesNoTapsOnALaterVisit) {
  start("tc2");
  meetPrerequisites("tc2");
  enterTargets("tc2", "pattern");
  waitForReveal("tc2");
  setFlag("obj_taken4");
  revisit("tc2");
  EXPECT_EQ(frameOf("tc2"), 7);
  EXPECT_FALSE(at("tc2.object4")->visible);
  EXPECT_TRUE(inputOn());
}

TEST_F(TileCyclerTest, SkipTwinShowsOnceItsClueWasSeenAndSkipsWithoutBlocking) {
  start("tc8skip");
  EXPECT_FALSE(at("tc8skip.skip")->visible);
  setFlag("Clue17_saw");
  revisit("tc8skip");
  ASSERT_TRUE(at("tc8skip.skip")->visible);
  tap("tc8skip.skip");
  tap("skippanel.opt.btnok");
  EXPECT_EQ(shell_->coins, 125);
  EXPECT_TRUE(flag("puzzlesolved8"));
  EXPECT_TRUE(inputOn()) << "a skip never blocks input";
  // The skip keeps the usual delay before the reveal, although it leaves input open during it.
  wait(199);
  EXPECT_EQ(frameOf("tc8skip"), 1);
  waitForReveal("tc8skip");
  EXPECT_EQ(frameOf("tc8skip"), 3);
  EXPECT_TRUE(inputOn());

  // The plain twin sets the same flag, so it shows solved too.
  visit("tc8");
  EXPECT_EQ(frameOf("tc8"), 3);
}

}  // namespace
}  // namespace keyhole::familytest
