// RingRotator on level 6's hexagon (seven rings of six) and level 8's 6 x 6 board (sixteen rings of
// eight): the turn order, centres and other cells untouched, L turns back to the start, the
// blocker during a turn, the prerequisite, the success 200 ms after the goal (also when the view
// was left, and with a press in between), the end by a view, and the skip.

#include <algorithm>
#include <gtest/gtest.h>

#include "puzzles/RingRotator.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

// Milliseconds waited after a press until the tests treat the turn as over. The 200 ms success
// delay counts from the end of the turn, so the goal tests add their own waits on top of this one.
constexpr double kTurnEnd = 560;

class RingTest : public FamilySteps {
 protected:
  RingRotator& rotator(const std::string& view) const { return *puzzle<RingRotator>(view); }
  // Clips are named from a1 but the vector starts at 0, so cell c is at index c - 1. The ring
  // lists hold cell numbers, which is why the tests subtract 1 before indexing with them.
  std::vector<int> cellFrames(const std::string& view) const {
    std::vector<int> f;
    for (int c = 1; c <= rotator(view).cells(); ++c) f.push_back(frameOf(view + ".mc.a" + std::to_string(c)));
    return f;
  }
  // Waits the turn out because a press made while a ring is still turning lands on the blocker and
  // is lost, which would break any sequence of turns.
  void turn(const std::string& view, int k) {
    tap(view + ".mc.bt" + std::to_string(k));
    wait(kTurnEnd);
  }
  // Enters the view again once the prerequisites are set, so the visit under test begins with them
  // met and on the start layout.
  void meetRingPrerequisites(const std::string& view) {
    meetPrerequisites(view);
    revisit(view);
  }
};

class RingSets : public RingTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RingSets, EveryButtonTurnsItsRingOneStepAndNothingElse) {
  const std::string view = GetParam();
  start(view);
  const std::vector<int> startFrames = paramsOf(view)["start"].get<std::vector<int>>();
  const auto rings = paramsOf(view)["rings"].get<std::vector<std::vector<int>>>();
  for (std::size_t k = 1; k <= rings.size(); ++k) {
    // Each ring is measured from the start layout, so the turn of the ring before it must be
    // discarded first; the assertion below confirms that a new visit does this.
    revisit(view);
    ASSERT_EQ(cellFrames(view), startFrames);
    turn(view, static_cast<int>(k));
    std::vector<int> expected = startFrames;
    const std::vector<int>& ring = rings[k - 1];
    for (std::size_t i = 0; i < ring.size(); ++i) {
      // A cell takes the frame of the cell before it in the ring's list, and adding the size
      // before subtracting 1 lets the first cell wrap round to the last. For ring6's first ring, 1
      // 2 6 10 9 4, the frames 1 3 2 3 2 2 become 2 1 3 2 3 2. Cells off the ring keep their start
      // value in expected, so a stray change fails too.
      expected[ring[i] - 1] = startFrames[ring[(i + ring.size() - 1) % ring.size()] - 1];
    }
    EXPECT_EQ(cellFrames(view), expected) << "ring " << k;
    EXPECT_FALSE(at(view + ".hide_mc1")->visible);
    EXPECT_FALSE(at(view + ".mc.t1")->visible);
  }
}

TEST_P(RingSets, LTurnsOfOneButtonBringItsRingBack) {
  const std::string view = GetParam();
  start(view);
  const std::vector<int> startFrames = cellFrames(view);
  const auto rings = paramsOf(view)["rings"].get<std::vector<std::vector<int>>>();
  for (std::size_t k = 1; k <= rings.size(); ++k) {
    // No revisit is needed between rings: six turns on ring6, or eight on ring8, restore the
    // layout, so the next ring begins from the start again.
    for (std::size_t i = 0; i < rings[k - 1].size(); ++i) turn(view, static_cast<int>(k));
    EXPECT_EQ(cellFrames(view), startFrames) << "ring " << k;
  }
}

TEST_P(RingSets, APressDuringATurnFallsOnTheBlocker) {
  const std::string view = GetParam();
  start(view);
  tap(view + ".mc.bt1");
  ASSERT_TRUE(rotator(view).turning());
  EXPECT_TRUE(at(view + ".hide_mc1")->visible);
  // The cells are expected to hold their turned frames already while the turn is running, so this
  // snapshot must still match after the wait. A second turn let through by the blocker would
  // change it.
  const std::vector<int> midTurn = cellFrames(view);
  tap(view + ".mc.bt2");
  wait(kTurnEnd);
  EXPECT_EQ(cellFrames(view), midTurn) << "only the first ring turned";
  revisit(view);
  EXPECT_EQ(cellFrames(view), paramsOf(view)["start"].get<std::vector<int>>()) << "a new visit starts afresh";
}

INSTANTIATE_TEST_SUITE_P(Levels, RingSets, ::testing::Values("ring6", "ring8"),
                         [](const auto& info) { return info.param; });

TEST_F(RingTest, Level8ButtonOneOnTheStartLayout) {
  start("ring8");
  turn("ring8", 1);
  const std::vector<int> frames = cellFrames("ring8");
  // Ring 1 is cells 1, 2, 3, 9, 15, 14, 13, 7, with start frames 4 4 4 2 4 4 4 2. One step on,
  // cell 1 gets cell 7's 2 and cell 15 gets cell 9's 2, while the centre, cell 8, keeps its 2.
  const std::vector<std::pair<int, int>> cells = {{1, 2},  {2, 4},  {3, 4}, {9, 4}, {15, 2},
                                                  {14, 4}, {13, 4}, {7, 4}, {8, 2}};
  for (const auto& [cell, colour] : cells) EXPECT_EQ(frames[cell - 1], colour) << "cell " << cell;
}

TEST_F(RingTest, Level6CentreCellTenLiesOnSixRingsAndStaysUnderItsOwn) {
  start("ring6");
  const auto rings = paramsOf("ring6")["rings"].get<std::vector<std::vector<int>>>();
  int on = 0;
  for (const auto& ring : rings) on += std::count(ring.begin(), ring.end(), 10) > 0 ? 1 : 0;
  EXPECT_EQ(on, 6);
  const int before = frameOf("ring6.mc.a10");
  // Ring 4 (5, 6, 11, 15, 14, 9) is the one that surrounds cell 10 without containing it.
  turn("ring6", 4);
  EXPECT_EQ(frameOf("ring6.mc.a10"), before);
}

// Eleven turns from level 6's start to its goal.
const std::vector<int> kLevel6Solution = {2, 4, 3, 6, 3, 3, 2, 4, 3, 5, 4};

TEST_F(RingTest, Level6GoalWithoutItsPrerequisiteDoesNotSolve) {
  start("ring6");
  for (int k : kLevel6Solution) turn("ring6", k);
  EXPECT_EQ(cellFrames("ring6"), paramsOf("ring6")["goal"].get<std::vector<int>>());
  // Well past the 200 ms delay, so a success that was merely late would be caught here.
  wait(500);
  EXPECT_FALSE(flag("puzzlesolved7"));
  EXPECT_EQ(frameOf("ring6"), 1);
}

TEST_F(RingTest, Level6SolvesTwoHundredMsAfterTheGoalTurnThenReveals) {
  start("ring6");
  meetRingPrerequisites("ring6");
  for (std::size_t i = 0; i + 1 < kLevel6Solution.size(); ++i) turn("ring6", kLevel6Solution[i]);
  EXPECT_FALSE(flag("puzzlesolved7"));
  turn("ring6", kLevel6Solution.back());
  EXPECT_FALSE(flag("puzzlesolved7")) << "the success waits 200 ms";
  EXPECT_TRUE(inputOn()) << "the board never blocks the game clip";
  wait(200);
  EXPECT_TRUE(flag("puzzlesolved7"));
  EXPECT_EQ(stored("puzzlesolved7"), Value(true));
  EXPECT_EQ(game().getspace(6), 0) << "item 6 is used up";
  waitForReveal("ring6");
  EXPECT_EQ(frameOf("ring6"), 3);
  // With the object taken, a later visit still shows the solved frame but must hide object16.
  setFlag("obj_taken16");
  revisit("ring6");
  EXPECT_EQ(frameOf("ring6"), 3);
  EXPECT_FALSE(at("ring6.object16")->visible);
}

TEST_F(RingTest, APressInsideTheDelayTurnsAgainAndTheSuccessStillCompletesOnce) {
  start("ring8near");
  tap("ring8near.mc.bt6");
  wait(kTurnEnd - 100);
  wait(100);  // the goal turn has ended: success in 200 ms
  // This turn takes the board off the goal again, since cell 4 gets cell 3's 1 where the goal has
  // 2. The success therefore has to rest on the goal having been reached, not on the layout 200 ms
  // later.
  tap("ring8near.mc.bt3");
  EXPECT_TRUE(rotator("ring8near").turning()) << "the buttons stay armed";
  // Long enough for the success delay but shorter than bt3's turn, so the end arrives while that
  // ring is still moving.
  wait(250);
  EXPECT_TRUE(flag("puzzlesolved8"));
  EXPECT_EQ(game().currentLabel(), "main1") << "the end sends the game clip to its view";
}

TEST_F(RingTest, LeavingInsideTheDelayStillSetsTheFlagAndUsesTheItem) {
  start("ring6");
  meetRingPrerequisites("ring6");
  for (int k : kLevel6Solution) turn("ring6", k);
  visit("main1");
  wait(300);
  EXPECT_TRUE(flag("puzzlesolved7"));
  EXPECT_EQ(stored("puzzlesolved7"), Value(true));
  EXPECT_EQ(game().getspace(6), 0);
  visit("ring6");
  EXPECT_EQ(frameOf("ring6"), 3);
}

TEST_F(RingTest, SkipRunsTheSuccessAtOnceAndShowsOnlyWithItsPrerequisite) {
  start("ring8");
  ASSERT_TRUE(at("ring8.skip")->visible);
  tap("ring8.skip");
  tap("skippanel.opt.btnok");
  EXPECT_TRUE(flag("puzzlesolved8"));
  EXPECT_EQ(game().currentLabel(), "main1");

  dropLevel();
  // Unlike ring8, this instance lists obj_taken6 under skipPrerequisites, so its button stays
  // hidden until that flag is set and the view is entered again.
  start("ring6skip");
  EXPECT_FALSE(at("ring6skip.skip")->visible) << "object 6 not taken yet";
  setFlag("obj_taken6");
  revisit("ring6skip");
  EXPECT_TRUE(at("ring6skip.skip")->visible);
}

TEST_F(RingTest, SkipButtonHiddenWithoutTheShell) {
  // The ring8 instance has its skip switched on, so only the absence of the shell can hide the
  // button here.
  start("ring8", /*hosted=*/false);
  EXPECT_FALSE(at("ring8.skip")->visible);
  turn("ring8", 1);
  EXPECT_NE(cellFrames("ring8"), paramsOf("ring8")["start"].get<std::vector<int>>()) << "the board works alone";
}

}  // namespace
}  // namespace keyhole::familytest
