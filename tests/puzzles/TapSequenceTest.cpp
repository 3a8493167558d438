// Tap sequences: level 1's step table (both twins), resets that never count as step 1, the meter,
// the 500 ms reveal behind blocked input, and the in-order, lit-tile and group-step forms.

#include <gtest/gtest.h>

#include "levelstate/Data.h"
#include "puzzles/TapSequence.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

// Drives tap-sequence views through named taps and checks the step due from cont(), the solved
// flag with its stored copy, and the frames of the clips. The level 1 tests take their view from
// GetParam(), so one body runs on the twin with a meter and on the one without. The tests of the
// derived fixture name their views themselves. Time moves only where a test waits, which is how
// presses are placed inside or after the delay of a reset or a reveal.
class TapSequenceLevel1 : public FamilySteps, public ::testing::WithParamInterface<std::string> {
 protected:
  // Builds clip paths such as "ts3.s2" and taps them back to back, with no wait between, so a
  // delayed reset cannot run in the middle of a list.
  void pressAll(const std::string& view, const std::vector<int>& buttons) {
    for (int b : buttons) tap(view + ".s" + std::to_string(b));
  }
  int cont(const std::string& view) { return puzzle<TapSequence>(view)->cont(); }
  // Guards the lookups of .m1, so the same checks can run on both twins.
  bool hasMeter(const std::string& view) { return instance(view).meter; }
};

const std::vector<int> kLevel1Order = {1, 2, 2, 1, 2, 1};

TEST_P(TapSequenceLevel1, RightOrderSolvesOnlyOnceTheClueWasSeen) {
  const std::string view = GetParam();
  start(view);
  tap(view + ".s1");
  EXPECT_EQ(cont(view), 1) << "step 1 needs Clue7_saw";
  pressAll(view, kLevel1Order);
  EXPECT_FALSE(flag("puzzlesolved3"));

  setFlag("Clue7_saw");
  revisit(view);
  // Checks come before the tap: at i = 0 step 1 is due and the meter is on frame 1, at i = 5 step
  // 6 is due, and the sixth tap then solves.
  for (std::size_t i = 0; i < kLevel1Order.size(); ++i) {
    EXPECT_EQ(cont(view), static_cast<int>(i) + 1);
    if (hasMeter(view)) {
      EXPECT_EQ(frameOf(view + ".m1"), static_cast<int>(i) + 1);
    }
    tap(view + ".s" + std::to_string(kLevel1Order[i]));
  }
  EXPECT_TRUE(flag("puzzlesolved3"));
  EXPECT_EQ(stored("puzzlesolved3"), Value(true));
  EXPECT_FALSE(inputOn());

  // The 500 ms pass with input blocked: a press then does nothing, and the reveal plays once.
  clearSounds();
  wait(300);
  tap(view + ".s1");
  EXPECT_EQ(presses(), 0);
  EXPECT_EQ(frameOf(view), 1);
  wait(210);
  // By now 510 ms have passed, so the reveal has begun but may be past its first frame; hence "at
  // least 2".
  EXPECT_GE(frameOf(view), 2);
  waitForReveal(view);
  EXPECT_EQ(frameOf(view), 7);
  EXPECT_TRUE(inputOn());
  EXPECT_TRUE(at(view + ".object7")->visible);
}

struct ResetCase {
  const char* name;
  std::vector<int> presses;
  int cont;  // the step due after them
};

TEST_P(TapSequenceLevel1, AWrongPressResetsAndNeverCountsAsStepOne) {
  const std::string view = GetParam();
  // The last case traced through cont(): 1 makes 2 due, the wrong 1 falls back to 1, then 1, 2, 2,
  // 1, 2, 1 climb from 2 to 7, one past the six steps.
  const std::vector<ResetCase> cases = {
      {"step 4 wants s1", {1, 2, 2, 2}, 1},
      {"then s1 is step 1 again", {1, 2, 2, 2, 1}, 2},
      {"s1 at step 2 is no new step 1", {1, 1}, 1},
      {"a reset then the whole order", {1, 1, 1, 2, 2, 1, 2, 1}, 7},
  };
  start(view);
  setFlag("Clue7_saw");
  // The revisit drops the progress of the case before. The solving case has to stay last, because
  // puzzlesolved3 is not cleared between cases.
  for (const ResetCase& c : cases) {
    revisit(view);
    pressAll(view, c.presses);
    EXPECT_EQ(cont(view), c.cont) << c.name;
    if (hasMeter(view)) {
      EXPECT_EQ(frameOf(view + ".m1"), c.cont) << c.name;
    }
  }
  EXPECT_TRUE(flag("puzzlesolved3")) << "the last case solves";
}

TEST_P(TapSequenceLevel1, ProgressIsLostOnLeavingAndASolvedVisitArmsNothing) {
  const std::string view = GetParam();
  start(view);
  setFlag("Clue7_saw");
  pressAll(view, {1, 2, 2});
  revisit(view);
  EXPECT_EQ(cont(view), 1);
  if (hasMeter(view)) {
    EXPECT_EQ(frameOf(view + ".m1"), 1);
  }

  // Setting the flags by hand gives a solved puzzle without playing it, so the next entry must
  // take frame 7 and the hidden object from the flags alone.
  setFlag("puzzlesolved3");
  setFlag("obj_taken7");
  revisit(view);
  EXPECT_EQ(frameOf(view), 7);
  EXPECT_FALSE(at(view + ".object7")->visible);
  EXPECT_TRUE(inputOn());
}

INSTANTIATE_TEST_SUITE_P(Level1, TapSequenceLevel1, ::testing::Values("ts3", "ts3meter"),
                         [](const auto& info) { return info.param; });

// These tests use TEST_F on a parameterized base only for its helpers; they have no parameter, so
// they must not call GetParam().
class TapSequenceForms : public TapSequenceLevel1 {};

TEST_F(TapSequenceForms, InOrderFormTestsItsClueOnEveryStepAndMovesTheMeterOnceMoreAtTheEnd) {
  start("inorder");
  tap("inorder.s1");
  EXPECT_EQ(cont("inorder"), 1);
  EXPECT_EQ(frameOf("inorder.s1"), 2) << "a tile lights on every press, matching or not";
  setFlag("Clue21_saw");
  revisit("inorder");
  pressAll("inorder", {1, 2, 3});
  EXPECT_EQ(frameOf("inorder.m1"), 4);
  tap("inorder.s4");
  // Three matching presses took the meter from 1 to 4; the solving press moves it twice, from 4 to
  // 6.
  EXPECT_EQ(frameOf("inorder.m1"), 6);
  EXPECT_TRUE(flag("puzzlesolved21"));
  wait(199);
  EXPECT_EQ(frameOf("inorder"), 1);
  wait(2);
  EXPECT_GE(frameOf("inorder"), 2) << "the in-order form reveals after 200 ms";
}

TEST_F(TapSequenceForms, MismatchDarkensTheBoardAfter100MsEvenOverAMatchingPressMadeMeanwhile) {
  start("inorder");
  setFlag("Clue21_saw");
  revisit("inorder");
  pressAll("inorder", {1, 2});
  tap("inorder.s4");  // wrong: the board resets 100 ms later
  EXPECT_EQ(frameOf("inorder.s1"), 2);
  EXPECT_EQ(cont("inorder"), 1);
  tap("inorder.s1");  // within the 100 ms: counted as step 1
  EXPECT_EQ(cont("inorder"), 2);
  EXPECT_EQ(frameOf("inorder.s1"), 2);
  wait(110);
  // The delayed reset darkens the tiles only. The step count was already reset by the wrong press,
  // so the step gained since then survives.
  for (int b = 1; b <= 4; ++b) EXPECT_EQ(frameOf("inorder.s" + std::to_string(b)), 1) << "s" << b;
  EXPECT_EQ(cont("inorder"), 2);

  // A reset still pending when the view is left finds no board and does nothing.
  tap("inorder.s4");
  visit("main1");
  wait(110);
  EXPECT_EQ(game().currentLabel(), "main1");
}

struct GroupCase {
  const char* name;
  std::vector<int> presses;
  bool solves;
};

TEST_F(TapSequenceForms, GroupStepsCountPressesOfAnyTileOfTheirGroup) {
  // Solving takes three presses from 1..3, then 4, then two from 5 and 6. In the third case the
  // extra 3 arrives when 4 is due and resets, so the 4, 5, 6 after it match nothing.
  const std::vector<GroupCase> cases = {
      {"one tile for a whole group", {1, 1, 1, 4, 6, 6}, true},
      {"any order inside groups", {3, 2, 1, 4, 5, 6}, true},
      {"a fourth press in 1..3 at step 4", {1, 2, 3, 3, 4, 5, 6}, false},
      {"a tile of no group", {1, 2, 3, 4, 7}, false},
      {"s8 always resets", {8, 1, 1, 1, 4, 5, 5}, true},
  };
  start("box");
  setFlag("Clue4_saw");
  for (const GroupCase& c : cases) {
    // Clears the flag left by a solving case, so that each case is judged on its own presses.
    Data::puzzlesolved[24] = false;
    revisit("box");
    pressAll("box", c.presses);
    EXPECT_EQ(flag("puzzlesolved24"), c.solves) << c.name;
    wait(600);
  }
}

TEST_F(TapSequenceForms, GroupStepWithoutItsClueResetsOnEveryPress) {
  start("box");
  // Tiles 1, 2 and 3 would count with the clue seen, so a count that stays at 1 can only come from
  // the missing flag.
  for (int b : {1, 2, 3, 1}) {
    tap("box.s" + std::to_string(b));
    EXPECT_EQ(cont("box"), 1);
  }
  wait(110);
  EXPECT_EQ(frameOf("box.s1"), 1) << "the reset reaches the tiles through the game clip's box";
}

}  // namespace
}  // namespace keyhole::familytest
