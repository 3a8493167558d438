// Level 1's slide board (both twins): the socket stage, a scripted solution that reaches the goal
// on its last move, the taps that only clear the selection, the blocker during moves, the two
// success delays, the skip, and steps that arrive after the view was left.

#include <gtest/gtest.h>

#include "puzzles/SlidePuzzle.h"
#include "support/FamilySteps.h"
#include "support/SlideSolver.h"

namespace keyhole::familytest {
namespace {

// A move's two 0.5 s tweens have ended by then (the clock runs in whole frames).
constexpr double kMoveEnd = 560;

class SlideBoardTest : public FamilySteps, public ::testing::WithParamInterface<std::string> {
 protected:
  std::string view() const { return GetParam(); }
  std::string node(int n) const { return view() + ".mc.a" + std::to_string(n); }
  SlidePuzzle& board() const { return *puzzle<SlidePuzzle>(view()); }

  void fillSocketsAndShow() {
    for (const char* hit : {"obj_hit14", "obj_hit15", "obj_hit16"}) setFlag(hit);
    revisit(view());
    ASSERT_EQ(frameOf(view()), 2);
  }
  std::vector<int> pictures() const {
    std::vector<int> p;
    for (int n = 1; n <= 8; ++n) p.push_back(frameOf(node(n)));
    return p;
  }
  bool anyGlow() const {
    for (int n = 1; n <= 8; ++n) {
      if (at(node(n))->glow) return true;
    }
    return false;
  }
  bool armed() const { return at(node(1))->hasListener(PointerKind::Press, "click_fun"); }
  void move(const SlideMove& m) {
    tap(node(m.first));
    tap(node(m.second));
  }
  const std::vector<int> kStart = {5, 6, 6, 3, 2, 1, 4, 6};
};

TEST_P(SlideBoardTest, SocketStageShowsFilledSlotsAndTheBoardOnceAllThreeAreIn) {
  start(view());
  EXPECT_EQ(frameOf(view()), 1);
  setFlag("obj_hit15");
  revisit(view());
  EXPECT_EQ(frameOf(view()), 1);
  EXPECT_EQ(frameOf(view() + ".v1"), 1);
  EXPECT_EQ(frameOf(view() + ".v2"), 3);
  fillSocketsAndShow();
  EXPECT_EQ(pictures(), kStart);
  EXPECT_FALSE(at(view() + ".hide_mc1")->visible);
  EXPECT_FALSE(at(view() + ".mc.t1")->visible);
  EXPECT_FALSE(at(view() + ".mc.t2")->visible);
  setFlag("puzzlesolved13");
  revisit(view());
  EXPECT_EQ(frameOf(view()), 4);
}

TEST_P(SlideBoardTest, ScriptedSolutionReachesTheGoalOnItsLastMoveAndNotBefore) {
  start(view());
  fillSocketsAndShow();
  const std::vector<SlideMove> solution = fewestSlideMoves(*board().board());
  ASSERT_EQ(solution.size(), 30u);
  for (std::size_t i = 0; i < solution.size(); ++i) {
    tap(node(solution[i].first));
    EXPECT_TRUE(at(node(solution[i].first))->glow) << "move " << i;
    tap(node(solution[i].second));
    EXPECT_FALSE(anyGlow());
    EXPECT_TRUE(at(view() + ".hide_mc1")->visible) << "blocker during move " << i;
    EXPECT_FALSE(at(node(solution[i].first))->visible);
    EXPECT_TRUE(at(view() + ".mc.t2")->visible);
    if (i + 1 == solution.size()) break;
    wait(kMoveEnd);
    EXPECT_FALSE(at(view() + ".hide_mc1")->visible) << "after move " << i;
    EXPECT_TRUE(at(node(solution[i].second))->visible);
    ASSERT_TRUE(armed()) << "goal reached early, at move " << i;
  }
  // Time the last move's end, the blocker after d1 and the success after d2, in 5 ms steps.
  double moveEnd = 0, blockerShown = 0, solved = 0;
  for (int step = 0; step < 400 && solved == 0; ++step) {
    wait(5);
    if (moveEnd == 0 && !board().moving()) {
      moveEnd = scheduler_.now();
      EXPECT_FALSE(armed()) << "the goal disarms every node";
      EXPECT_FALSE(at(view() + ".hide_mc1")->visible);
    }
    if (moveEnd != 0 && blockerShown == 0 && at(view() + ".hide_mc1")->visible) blockerShown = scheduler_.now();
    if (flag("puzzlesolved13")) solved = scheduler_.now();
  }
  ASSERT_NE(moveEnd, 0);
  ASSERT_NE(blockerShown, 0) << "no blocker after the first delay";
  ASSERT_NE(solved, 0);
  const double frame = 1000.0 / 24;
  EXPECT_GE(blockerShown - moveEnd, 300 - frame);
  EXPECT_LT(blockerShown - moveEnd, 300 + frame);
  EXPECT_GE(solved - blockerShown, 500 - frame);
  EXPECT_LT(solved - blockerShown, 500 + frame);
  EXPECT_EQ(stored("puzzlesolved13"), Value(true));
  EXPECT_GE(frameOf(view()), 3);
  waitForReveal(view());
  EXPECT_EQ(frameOf(view()), 4);
  EXPECT_TRUE(at(view() + ".object19")->visible);
  EXPECT_TRUE(inputOn()) << "the board never blocks the game clip's input";
}

TEST_P(SlideBoardTest, TapsTheRuleDoesNotAllowOnlyClearTheSelection) {
  const std::vector<std::pair<const char*, std::vector<int>>> cases = {
      {"first tap on an empty node", {2}},
      {"a full node, then a full neighbour", {4, 5}},
      {"the selected node again", {4, 4}},
      {"into an empty node that is no neighbour", {1, 3}},
  };
  start(view());
  fillSocketsAndShow();
  for (const auto& [name, taps] : cases) {
    for (int n : taps) tap(node(n));
    EXPECT_FALSE(board().selection().selected()) << name;
    EXPECT_FALSE(anyGlow()) << name;
    EXPECT_FALSE(board().moving()) << name;
    EXPECT_EQ(pictures(), kStart) << name;
  }
  // After those, one tap on a full node selects it (nothing was left half-selected).
  tap(node(5));
  EXPECT_TRUE(at(node(5))->glow);
}

TEST_P(SlideBoardTest, PressesDuringAMoveFallOnTheBlocker) {
  start(view());
  fillSocketsAndShow();
  move({1, 2});
  ASSERT_TRUE(board().moving());
  tap(node(4));
  tap(node(3));
  EXPECT_FALSE(board().selection().selected());
  EXPECT_FALSE(at(node(4))->glow);
  wait(kMoveEnd);
  std::vector<int> expected = kStart;
  std::swap(expected[0], expected[1]);
  EXPECT_EQ(pictures(), expected);

  revisit(view());
  EXPECT_EQ(pictures(), kStart) << "a fresh visit lays out the start again";
}

TEST_P(SlideBoardTest, GoalReachedThenViewLeftStillSetsAndStoresTheFlag) {
  start(view());
  fillSocketsAndShow();
  const std::vector<SlideMove> solution = fewestSlideMoves(*board().board());
  for (std::size_t i = 0; i + 1 < solution.size(); ++i) {
    move(solution[i]);
    wait(kMoveEnd);
  }
  move(solution.back());
  visit("main1");  // the move's end, both delays and finopen1 all come after the board is gone
  wait(2000);
  EXPECT_TRUE(flag("puzzlesolved13"));
  EXPECT_EQ(stored("puzzlesolved13"), Value(true));
  visit(view());
  EXPECT_EQ(frameOf(view()), 4);
}

INSTANTIATE_TEST_SUITE_P(Level1, SlideBoardTest, ::testing::Values("sp13", "sp13skip"),
                         [](const auto& info) { return info.param; });

TEST_F(FamilySteps, SlideSkipSolvesAtOnceWithoutTheTwoDelays) {
  start("sp13skip");
  EXPECT_FALSE(at("sp13skip.skip") && at("sp13skip.skip")->visible) << "no skip on the socket stage";
  for (const char* hit : {"obj_hit14", "obj_hit15", "obj_hit16"}) setFlag(hit);
  revisit("sp13skip");
  ASSERT_TRUE(at("sp13skip.skip")->visible);
  tap("sp13skip.mc.a1");
  tap("sp13skip.mc.a2");  // a move still animating when the skip is confirmed
  tap("sp13skip.skip");
  tap("skippanel.opt.btnok");
  EXPECT_EQ(shell_->coins, 125);
  EXPECT_TRUE(flag("puzzlesolved13"));
  EXPECT_EQ(stored("puzzlesolved13"), Value(true));
  EXPECT_GE(frameOf("sp13skip"), 3) << "the reveal starts at once";
  wait(1500);  // the move's end arrives on the revealed clip and touches nothing gone
  EXPECT_EQ(frameOf("sp13skip"), 4);
  EXPECT_TRUE(inputOn());
}

TEST_F(FamilySteps, SlideSkipNeverShowsWithoutTheShell) {
  start("sp13skip", /*hosted=*/false);
  for (const char* hit : {"obj_hit14", "obj_hit15", "obj_hit16"}) setFlag(hit);
  revisit("sp13skip");
  EXPECT_EQ(frameOf("sp13skip"), 2);
  EXPECT_FALSE(at("sp13skip.skip")->visible);
}

}  // namespace
}  // namespace keyhole::familytest
