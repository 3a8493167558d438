// Level 8's track slider, both forms: selecting and moving pieces on the clip, the goal that waits
// for its item and is tested on every direction press, the success that uses the item up and
// reveals at once, the flag that keeps a later press from replaying it, and the skip.

#include <gtest/gtest.h>

#include "Levels7To10Instances.h"
#include "puzzles/TrackSlider.h"
#include "support/FamilySteps.h"
#include "support/TrackSolver.h"

namespace keyhole::familytest {
namespace {

class TrackSliderTest : public FamilySteps, public ::testing::WithParamInterface<std::string> {
 protected:
  std::string view() const { return GetParam(); }
  std::string cell(int k) const { return view() + ".s" + std::to_string(k); }
  std::string button(int d) const { return view() + ".n" + std::to_string(d); }
  TrackSlider& track() const { return *puzzle<TrackSlider>(view()); }
  std::vector<int> frames() const {
    std::vector<int> f;
    for (int k = 1; k <= 12; ++k) f.push_back(frameOf(cell(k)));
    return f;
  }
  int glowing() const {
    int n = 0;
    for (int k = 1; k <= 12; ++k) n += at(cell(k))->glow ? 1 : 0;
    return n;
  }
  // Every move of the fewest way but the last.
  std::vector<TrackMove> solution() const {
    return fewestTrackMoves(puzzles::TrackSliderRules::read(levels7To10Params(view())));
  }
  void play(const std::vector<TrackMove>& moves) {
    for (const auto& [c, d] : moves) {
      tap(cell(c));
      tap(button(d));
    }
  }
  const std::vector<int> kStart = {4, 5, 5, 3, 5, 5, 5, 5, 1, 5, 5, 2};
};

TEST_P(TrackSliderTest, SelectsPiecesAndMovesThemOneCellIntoEmptyCells) {
  start(view());
  clearSounds();
  EXPECT_EQ(frames(), kStart);
  EXPECT_EQ(glowing(), 0);
  tap(button(2));
  EXPECT_EQ(frames(), kStart) << "nothing selected, nothing moves";

  tap(cell(1));
  EXPECT_TRUE(at(cell(1))->glow);
  tap(button(1));
  EXPECT_EQ(frames(), kStart) << "a dead end";
  tap(cell(6));
  EXPECT_EQ(track().selected(), 1) << "an empty cell keeps the selection";
  tap(button(2));
  tap(button(4));
  EXPECT_EQ(frameOf(cell(5)), 4);
  EXPECT_EQ(frameOf(cell(1)), 5);
  EXPECT_TRUE(at(cell(5))->glow) << "the mark follows the piece";
  EXPECT_EQ(glowing(), 1);

  tap(cell(4));
  EXPECT_EQ(glowing(), 1);
  EXPECT_TRUE(at(cell(4))->glow) << "another piece takes the mark";
  tap(button(1));
  tap(button(1));
  EXPECT_EQ(frameOf(cell(2)), 3);
  tap(button(3));
  EXPECT_EQ(frameOf(cell(2)), 3) << "no way up from the row";
  tap(button(1));
  EXPECT_EQ(frameOf(cell(1)), 3) << "cell 1 is free again once piece 4 left it";
  EXPECT_EQ(frameOf(cell(2)), 5);
  tap(button(2));
  tap(button(4));
  EXPECT_EQ(frameOf(cell(5)), 4) << "towards a cell that holds a piece: nothing moves";
  EXPECT_EQ(frameOf(cell(2)), 3);
  EXPECT_TRUE(at(cell(2))->glow) << "and the selection stays";
  EXPECT_TRUE(playedSounds().empty()) << "no press plays a sound";

  revisit(view());
  EXPECT_EQ(frames(), kStart) << "a fresh visit lays the start out again";
  EXPECT_EQ(track().selected(), 0);
}

TEST_P(TrackSliderTest, TheGoalWaitsForItsItemAndSolvesOnTheNextDirectionPress) {
  start(view());
  game().asign(8, 60);  // item 8 in the inventory, without object 8's flag yet
  play(solution());
  EXPECT_EQ(frameOf(cell(5)), 1);
  EXPECT_EQ(frameOf(cell(8)), 4);
  EXPECT_FALSE(flag("puzzlesolved9")) << "the goal layout while obj_taken8 is unset";
  EXPECT_EQ(frameOf(view()), 1);

  setFlag("obj_taken8");
  tap(button(1));  // moves nothing, and solves
  EXPECT_TRUE(flag("puzzlesolved9"));
  EXPECT_EQ(stored("puzzlesolved9"), Value(true));
  EXPECT_EQ(game().getspace(8), 0) << "item 8 used up";
  EXPECT_GE(frameOf(view()), 2) << "the reveal starts at once";
  EXPECT_TRUE(inputOn());
  waitForReveal(view());
  EXPECT_EQ(frameOf(view()), 8);
  EXPECT_TRUE(at(view() + ".object24")->visible);

  // A press that reaches the clip later finds the flag set and replays nothing.
  game().asign(8, 61);
  track().click_fun(1);
  EXPECT_NE(game().getspace(8), 0);
  EXPECT_EQ(frameOf(view()), 8);

  setFlag("obj_taken24");
  revisit(view());
  EXPECT_EQ(frameOf(view()), 8);
  EXPECT_FALSE(at(view() + ".object24")->visible);
}

INSTANTIATE_TEST_SUITE_P(Level8, TrackSliderTest, ::testing::Values("tr9", "tr9skip"),
                         [](const auto& info) { return info.param; });

TEST_F(FamilySteps, TrackSkipNeedsItsItemAndTheShell) {
  start("tr9skip");
  EXPECT_FALSE(at("tr9skip.skip")->visible) << "not before object 8 is taken";
  game().asign(8, 8);
  revisit("tr9skip");
  ASSERT_TRUE(at("tr9skip.skip")->visible);
  tap("tr9skip.skip");
  tap("skippanel.opt.btnok");
  EXPECT_EQ(shell_->coins, 125);
  EXPECT_TRUE(flag("puzzlesolved9"));
  EXPECT_EQ(game().getspace(8), 0) << "the skip uses the item up too";
  EXPECT_GE(frameOf("tr9skip"), 2);
}

TEST_F(FamilySteps, TrackSkipNeverShowsWithoutTheShell) {
  start("tr9skip", /*hosted=*/false);
  game().asign(8, 8);
  revisit("tr9skip");
  EXPECT_FALSE(at("tr9skip.skip")->visible);
  tap("tr9skip.s1");
  tap("tr9skip.n2");
  EXPECT_EQ(frameOf("tr9skip.s2"), 4) << "the board plays all the same";
}

}  // namespace
}  // namespace keyhole::familytest
