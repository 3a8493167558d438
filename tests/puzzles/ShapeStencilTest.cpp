// The shape stencil: dormant until its drop, the four shapes in the order the box asks them with
// extra lamps ignored, the clue-gated third shape, the third and fourth done by one tap, the 200 ms
// lamp reset, the solved end, and the skip twin that waits for the clue.

#include <gtest/gtest.h>

#include "levelstate/Data.h"
#include "puzzles/ShapeStencil.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

// The parameter is the view name, so each TEST_P runs on both the plain stencil and its twin with
// a skip button.
class Stencil : public FamilySteps, public ::testing::WithParamInterface<std::string> {
 protected:
  // The skull dropped on the socket, as the level's drop rule does it.
  void drop(const std::string& view) {
    setFlag("obj_hit3");
    DomainScope in(levelDomain_);
    clip(view)->gotoAndStop(2);
  }
  void light(const std::string& view, const std::vector<int>& lamps) {
    for (int k : lamps) tap(view + ".s" + std::to_string(k));
  }
  int box(const std::string& view) { return frameOf(view + ".box"); }
  // A lamp shows frame 2 when lit and frame 1 when dark, so the result runs from 0 to 9.
  int litCount(const std::string& view) {
    int n = 0;
    for (int k = 1; k <= 9; ++k) n += frameOf(view + ".s" + std::to_string(k)) == 2 ? 1 : 0;
    return n;
  }
};

TEST_P(Stencil, DormantUntilTheDropThenAwakeOnEveryVisit) {
  const std::string view = GetParam();
  start(view);
  EXPECT_EQ(frameOf(view), 1);
  EXPECT_EQ(at(view + ".s1"), nullptr) << "no live lamps on the socket frame";
  drop(view);
  EXPECT_EQ(frameOf(view), 2);
  EXPECT_EQ(box(view), 7);
  tap(view + ".s2");
  EXPECT_EQ(frameOf(view + ".s2"), 2);
  EXPECT_EQ(presses(), 1);
  revisit(view);
  EXPECT_EQ(frameOf(view), 2) << "frame 1 passes on to the stencil once obj_hit3 is set";
  EXPECT_EQ(frameOf(view + ".s2"), 1) << "a fresh visit starts dark";
}

struct ShapeCase {
  const char* name;
  std::vector<int> lamps;  // lit in this order, on a dark board
  // Frames of the box clip: it wakes on 7, moves on by one for each shape done, and reaches 11
  // after the fourth.
  int boxBefore;
  int boxAfter;
  int mark;  // ss<mark> lit by the last tap, 0 for none
};

TEST_P(Stencil, EachShapeCountsOnTheTapThatLightsItsLastLampExtrasIgnored) {
  const std::string view = GetParam();
  const std::vector<ShapeCase> cases = {
      {"first, in order", {2, 3, 5, 7, 8}, 7, 8, 4},
      {"second, with an extra lamp", {4, 1, 2, 3, 5, 7, 8, 9}, 8, 9, 2},
      {"third, with the clue seen", {6, 8, 4, 2}, 9, 10, 1},
  };
  start(view);
  setFlag("Clue15_saw");
  drop(view);
  // The cases share one board and must stay in this order: each needs the box frame left by the
  // one before, and the dark lamps left by its reset. In the second case lamp 4 is the extra one,
  // lit first, and the shape still counts on lamp 9.
  for (const ShapeCase& c : cases) {
    ASSERT_EQ(box(view), c.boxBefore) << c.name;
    for (std::size_t i = 0; i + 1 < c.lamps.size(); ++i) {
      tap(view + ".s" + std::to_string(c.lamps[i]));
      EXPECT_EQ(box(view), c.boxBefore) << c.name << ": counted before its last lamp";
    }
    tap(view + ".s" + std::to_string(c.lamps.back()));
    EXPECT_EQ(box(view), c.boxAfter) << c.name;
    EXPECT_EQ(frameOf(view + ".ss" + std::to_string(c.mark)), 2) << c.name;
    EXPECT_GT(litCount(view), 0) << c.name << ": dark only 200 ms later";
    wait(210);
    EXPECT_EQ(litCount(view), 0) << c.name;
  }
  // The fourth shape solves it in the same tap: input blocked, flag stored, the end 200 ms later.
  light(view, {1, 2, 5, 8, 9});
  EXPECT_EQ(box(view), 11);
  EXPECT_EQ(frameOf(view + ".ss3"), 2);
  EXPECT_TRUE(flag("puzzlesolved15"));
  EXPECT_EQ(stored("puzzlesolved15"), Value(true));
  // Input stays blocked from the solving tap until the end frame is shown, when it must be back
  // on.
  EXPECT_FALSE(inputOn());
  wait(210);
  EXPECT_EQ(frameOf(view), 3);
  EXPECT_TRUE(inputOn());
  EXPECT_TRUE(at(view + ".object8")->visible);
}

TEST_P(Stencil, TheThirdShapeWaitsForTheClueAndAWrongLampResetsNothing) {
  const std::string view = GetParam();
  start(view);
  drop(view);
  // The first two shapes do not depend on the clue, so the box can be brought to 9 without setting
  // Clue15_saw.
  light(view, {2, 3, 5, 7, 8});
  wait(210);
  light(view, {1, 2, 3, 5, 7, 8, 9});
  wait(210);
  ASSERT_EQ(box(view), 9);
  // Every lamp lit, the third shape among them: without Clue15_saw nothing counts.
  light(view, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(box(view), 9);
  EXPECT_EQ(frameOf(view + ".ss1"), 1);
  EXPECT_EQ(litCount(view), 9) << "lamps outside a shape are never a wrong move";
  // Far longer than the 200 ms reset, which shows that no reset was started for a full board that
  // did not count.
  wait(500);
  EXPECT_EQ(litCount(view), 9);
  EXPECT_FALSE(flag("puzzlesolved15"));
  // Only one of the two views has a skip button, so the check is limited to that instance.
  if (instance(view).skip) {
    EXPECT_FALSE(at(view + ".skip")->visible) << "the skip waits for the clue too";
  }
}

TEST_P(Stencil, OneTapDoesTheThirdAndFourthShapeAndSolves) {
  const std::string view = GetParam();
  start(view);
  setFlag("Clue15_saw");
  drop(view);
  light(view, {2, 3, 5, 7, 8});
  wait(210);
  light(view, {1, 2, 3, 5, 7, 8, 9});
  wait(210);
  // The third shape is 2, 4, 6, 8 and the fourth is 1, 2, 5, 8, 9. These six lamps leave both
  // short of lamp 8 alone, so the next tap completes the two together and the box goes from 9 to
  // 11.
  light(view, {1, 2, 4, 5, 6, 9});
  ASSERT_EQ(box(view), 9);
  tap(view + ".s8");
  EXPECT_EQ(box(view), 11);
  EXPECT_EQ(frameOf(view + ".ss1"), 2);
  EXPECT_EQ(frameOf(view + ".ss3"), 2);
  EXPECT_TRUE(flag("puzzlesolved15"));
  wait(210);
  EXPECT_EQ(frameOf(view), 3);
  EXPECT_TRUE(inputOn());
}

TEST_P(Stencil, TapsInsideTheResetCountForTheNextShape) {
  const std::string view = GetParam();
  start(view);
  drop(view);
  light(view, {2, 3, 5, 7, 8});
  ASSERT_EQ(box(view), 8);
  wait(100);
  // The second shape is 1, 2, 3, 5, 7, 8, 9. With 2, 3, 5, 7, 8 still lit from the first, lamps 1
  // and 9 are enough.
  light(view, {1, 9});
  EXPECT_EQ(box(view), 9) << "the second shape is done with the first shape's lamps still lit";
  // The waits now add up to 220 ms since the first shape but only 120 ms since the second, so it
  // is the first shape's reset that darkens the lamps, including those lit during the delay.
  wait(120);
  EXPECT_EQ(litCount(view), 0);
}

TEST_P(Stencil, LeavingAfterTwoShapesStartsAfreshAndASolvedStencilShowsItsEnd) {
  const std::string view = GetParam();
  start(view);
  drop(view);
  light(view, {2, 3, 5, 7, 8});
  wait(210);
  light(view, {1, 2, 3, 5, 7, 8, 9});
  // Leaving drops the progress: the box is back at 7 and the marks and lamps are dark, since only
  // the solved flag carries a finished stencil over to later visits.
  revisit(view);
  EXPECT_EQ(box(view), 7);
  EXPECT_EQ(frameOf(view + ".ss4"), 1);
  EXPECT_EQ(litCount(view), 0);

  setFlag("puzzlesolved15");
  setFlag("obj_taken8");
  revisit(view);
  EXPECT_EQ(frameOf(view), 3);
  EXPECT_FALSE(at(view + ".object8")->visible);
}

INSTANTIATE_TEST_SUITE_P(Twins, Stencil, ::testing::Values("stencil", "stencilskip"),
                         [](const auto& info) { return info.param; });

class StencilSkip : public FamilySteps {};

TEST_F(StencilSkip, ShownWithTheShellAndTheClueAndSolvesWithoutBlocking) {
  start("stencilskip");
  // Setting the flag and entering again reaches frame 2 without the drop, because frame 1 passes
  // on once obj_hit3 is set.
  setFlag("obj_hit3");
  revisit("stencilskip");
  EXPECT_FALSE(at("stencilskip.skip")->visible);
  setFlag("Clue15_saw");
  revisit("stencilskip");
  ASSERT_TRUE(at("stencilskip.skip")->visible);
  const int coins = shell_->coinPoint();
  tap("stencilskip.skip");
  tap("skippanel.opt.btnok");
  // A confirmed skip costs 25 coins.
  EXPECT_EQ(shell_->coinPoint(), coins - 25);
  EXPECT_TRUE(flag("puzzlesolved15"));
  // Solving by lamps blocks input until the end; a skip sets the same flag but leaves input on
  // while the view waits on frame 2 for its 200 ms.
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(frameOf("stencilskip"), 2);
  wait(210);
  EXPECT_EQ(frameOf("stencilskip"), 3);
}

TEST_F(StencilSkip, NoSkipButtonWithoutTheShell) {
  start("stencilskip", false);
  setFlag("obj_hit3");
  // The clue is set so that the missing shell is the only reason left for the button to be hidden.
  setFlag("Clue15_saw");
  revisit("stencilskip");
  EXPECT_FALSE(at("stencilskip.skip")->visible);
}

}  // namespace
}  // namespace keyhole::familytest
