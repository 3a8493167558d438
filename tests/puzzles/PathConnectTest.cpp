// The path board clip: cells mirror the rules (colour and glow), the 500 ms success that sets and
// stores its flag even when the view was left and changes the clip only while it is shown, a
// success that still runs after a clear, the solved frame, and the skip twin.

#include <gtest/gtest.h>

#include "levelstate/Data.h"
#include "puzzles/PathConnect.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

// Plays the board through taps in the running scene and checks what the player sees and what gets
// stored. Each cell is a clip whose frame is its colour, with 1 for empty, while the view's own
// frame goes from 1 to 2 when solved. The fourth join only schedules the success, so the tests
// move the clock with wait() before looking for the flag. The four paths listed here solve the
// board.
const std::vector<std::vector<int>> kSolution = {
    {1, 6, 11, 16, 17, 18, 19}, {5, 4, 3, 2, 7}, {10, 9, 8, 13, 12}, {14, 15, 20, 25, 24, 23, 22, 21}};

// The parameter is the view's name, so each TEST_P here runs once per twin.
class PathBoard : public FamilySteps, public ::testing::WithParamInterface<std::string> {
 protected:
  void press(const std::string& view, const std::vector<int>& cells) {
    for (int n : cells) tap(view + ".mc.a" + std::to_string(n));
  }
  // Needs a board with no path under way, since a single wrong tap would clear the joins made
  // before it.
  void joinAll(const std::string& view) {
    for (const auto& path : kSolution) press(view, path);
  }
  Clip* cell(const std::string& view, int n) { return clip(view + ".mc.a" + std::to_string(n)); }
};

TEST_P(PathBoard, CellsShowTheirColourAndGlowUntilAClear) {
  const std::string view = GetParam();
  start(view);
  EXPECT_EQ(cell(view, 1)->currentFrame(), 2);
  EXPECT_EQ(cell(view, 21)->currentFrame(), 3);
  EXPECT_EQ(cell(view, 2)->currentFrame(), 1);
  EXPECT_TRUE(cell(view, 2)->buttonMode);
  EXPECT_FALSE(at(view + ".hide_mc1")->visible);
  press(view, {5, 4, 3, 2, 7});
  EXPECT_EQ(cell(view, 3)->currentFrame(), 4);
  EXPECT_TRUE(cell(view, 3)->glow.has_value());
  EXPECT_TRUE(cell(view, 7)->glow.has_value());
  // The first tap starts a new path at 1 and the second hits its head, which also wipes the
  // finished join of 5 and 7.
  press(view, {1, 1});  // the head again: wrong
  EXPECT_EQ(cell(view, 3)->currentFrame(), 1);
  EXPECT_FALSE(cell(view, 3)->glow.has_value());
  EXPECT_EQ(cell(view, 5)->currentFrame(), 4) << "endpoints are never cleared";
  EXPECT_EQ(puzzle<PathConnect>(view)->state()->joins(), 0);
}

TEST_P(PathBoard, FourJoinsSolve500MsLaterWithoutBlockingEvenAfterAClear) {
  const std::string view = GetParam();
  start(view);
  joinAll(view);
  EXPECT_FALSE(flag("puzzlesolved17")) << "the flag waits for the delayed success";
  EXPECT_TRUE(inputOn());
  press(view, {1, 1});  // cleared meanwhile: the scheduled success still runs
  wait(400);
  EXPECT_EQ(frameOf(view), 1);
  // 400 + 120 = 520 ms, just past the 500 ms delay, whereas the check before it falls short of it.
  wait(120);
  EXPECT_TRUE(flag("puzzlesolved17"));
  EXPECT_EQ(stored("puzzlesolved17"), Value(true));
  EXPECT_EQ(frameOf(view), 2);
  EXPECT_TRUE(at(view + ".object6")->visible);
  EXPECT_TRUE(inputOn());
  // The object shows on the solved frame until its taken flag is set and the view is entered
  // again.
  setFlag("obj_taken6");
  revisit(view);
  EXPECT_EQ(frameOf(view), 2);
  EXPECT_FALSE(at(view + ".object6")->visible);
}

TEST_P(PathBoard, ASuccessDueAfterTheViewWasLeftStillStoresTheFlag) {
  const std::string view = GetParam();
  start(view);
  joinAll(view);
  // Leaves before the 500 ms are over, so the success comes due while another view is showing.
  visit("main1");
  wait(600);
  EXPECT_TRUE(flag("puzzlesolved17"));
  EXPECT_EQ(stored("puzzlesolved17"), Value(true));
  EXPECT_EQ(game().currentLabel(), "main1") << "the late success moves nothing";
  visit(view);
  EXPECT_EQ(frameOf(view), 2);
}

TEST_P(PathBoard, ASecondVisitStartsFromTheStartBoard) {
  const std::string view = GetParam();
  start(view);
  // Leaves one finished join and a second path still being drawn from 10 to 9, so the revisit has
  // to drop both kinds of progress.
  press(view, {5, 4, 3, 2, 7, 10, 9});
  revisit(view);
  for (int n : {2, 3, 4, 9}) EXPECT_EQ(cell(view, n)->currentFrame(), 1) << n;
  EXPECT_EQ(puzzle<PathConnect>(view)->state()->joins(), 0);
  EXPECT_FALSE(puzzle<PathConnect>(view)->state()->drawing());
}

INSTANTIATE_TEST_SUITE_P(Twins, PathBoard, ::testing::Values("path", "pathskip"),
                         [](const auto& info) { return info.param; });

class PathSkip : public FamilySteps {};

TEST_F(PathSkip, AConfirmedSkipSolvesAtOnceAndIsSilent) {
  start("pathskip");
  ASSERT_TRUE(at("pathskip.skip")->visible);
  const int coins = shell_->coinPoint();
  clearSounds();
  tap("pathskip.skip");
  // The skip takes two taps, the button and then the panel's confirmation. No wait follows,
  // because the flag and the solved frame must be there at once, without the delay of a normal
  // success.
  tap("skippanel.opt.btnok");
  EXPECT_EQ(shell_->coinPoint(), coins - 25);
  EXPECT_TRUE(flag("puzzlesolved17"));
  EXPECT_EQ(frameOf("pathskip"), 2);
  EXPECT_EQ(presses(), 0);
}

TEST_F(PathSkip, NoSkipButtonWithoutTheShell) {
  start("pathskip", false);
  EXPECT_FALSE(at("pathskip.skip")->visible);
}

}  // namespace
}  // namespace keyhole::familytest
