// Level 7's spread grid: the start and the reset, a scripted way to the solving pattern, the solve
// that sets and stores its flag at once and changes the view only while the grid still shows, the
// presses in the wait, the skip that is not set to the language, and the solved end.

#include <gtest/gtest.h>

#include "puzzles/SpreadGrid.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

class SpreadGridTest : public FamilySteps {
 protected:
  static constexpr const char* kView = "sg5";
  std::string tile(int k) const { return std::string(kView) + ".mc.a" + std::to_string(k); }
  std::vector<int> states() const {
    std::vector<int> s;
    for (int k = 1; k <= 25; ++k) s.push_back(frameOf(tile(k)));
    return s;
  }
  static std::vector<int> startState() {
    std::vector<int> s(25, 1);
    s[12] = 2;
    return s;
  }
  static std::vector<int> solvingPattern() {
    std::vector<int> s(25, 2);
    s[12] = 1;
    return s;
  }
  // Presses along a path of neighbours from the key tile back to it: each press spreads state 2
  // to the pressed tile's neighbours, so the path leaves every tile in state 2 but the last.
  void pressToTheSolvingPattern() {
    for (int k : {13, 8, 3, 2, 1, 6, 11, 16, 21, 22, 23, 24, 25, 20, 15, 10, 5, 4, 9, 14, 13}) tap(tile(k));
  }
};

TEST_F(SpreadGridTest, StartsWithTheKeyTileAloneInState2AndResetsToIt) {
  start(kView);
  EXPECT_EQ(frameOf(kView), 1);
  EXPECT_EQ(states(), startState());
  clearSounds();
  tap(tile(13));
  std::vector<int> plus = startState();
  for (int k : {8, 12, 14, 18}) plus[k - 1] = 2;
  plus[12] = 1;
  EXPECT_EQ(states(), plus);
  for (int k : {1, 7, 25, 3}) tap(tile(k));
  tap(std::string(kView) + ".mc.reset");
  EXPECT_EQ(states(), startState());
  EXPECT_TRUE(playedSounds().empty()) << "taps play no sound";

  tap(tile(5));
  revisit(kView);
  EXPECT_EQ(states(), startState()) << "a fresh visit starts over";
}

TEST_F(SpreadGridTest, TheKeyTileSolvesAtOnceAndTheViewChangesAfterTheDelay) {
  start(kView);
  pressToTheSolvingPattern();
  ASSERT_EQ(states(), solvingPattern());
  EXPECT_FALSE(flag("puzzlesolved5")) << "the pattern alone is no solve";
  tap(tile(7));
  EXPECT_NE(states(), solvingPattern()) << "a press elsewhere leaves the pattern";

  tap(std::string(kView) + ".mc.reset");
  pressToTheSolvingPattern();
  tap(tile(13));
  EXPECT_TRUE(flag("puzzlesolved5"));
  EXPECT_EQ(stored("puzzlesolved5"), Value(true)) << "set and stored at the solving press";
  EXPECT_EQ(states(), solvingPattern()) << "the solving press changes no tile";
  EXPECT_TRUE(inputOn());

  tap(tile(1));  // the wait does not disarm the board
  EXPECT_EQ(frameOf(tile(1)), 1);
  wait(60);
  EXPECT_EQ(game().currentLabel(), kView);
  wait(80);
  EXPECT_EQ(game().currentLabel(), "main1") << "the view the instance names, 100 ms on";

  visit(kView);
  EXPECT_EQ(frameOf(kView), 2);
  EXPECT_TRUE(at(std::string(kView) + ".object5")->visible);
  setFlag("obj_taken5");
  revisit(kView);
  EXPECT_FALSE(at(std::string(kView) + ".object5")->visible);
  EXPECT_TRUE(inputOn());
}

TEST_F(SpreadGridTest, LeavingInTheWaitKeepsTheSolveAndStaysWhereThePlayerWent) {
  start(kView);
  pressToTheSolvingPattern();
  tap(tile(13));
  visit("wl1");
  wait(500);
  EXPECT_EQ(game().currentLabel(), "wl1") << "no jump once the grid has gone";
  EXPECT_EQ(stored("puzzlesolved5"), Value(true));
  visit(kView);
  EXPECT_EQ(frameOf(kView), 2);
}

TEST_F(SpreadGridTest, SkipKeepsItsDrawnCaptionAndGoesToTheViewAtOnce) {
  shell_->language = 3;
  start(kView);
  ASSERT_TRUE(at(std::string(kView) + ".skip")->visible) << "offered with the shell, no prerequisite";
  EXPECT_EQ(frameOf(std::string(kView) + ".skip"), 1) << "not set to the language's frame";
  tap(std::string(kView) + ".skip");
  tap("skippanel.opt.btnok");
  EXPECT_EQ(shell_->coins, 125);
  EXPECT_EQ(stored("puzzlesolved5"), Value(true));
  EXPECT_EQ(game().currentLabel(), "main1");
}

TEST_F(SpreadGridTest, NoSkipWithoutTheShell) {
  start(kView, /*hosted=*/false);
  EXPECT_FALSE(at(std::string(kView) + ".skip")->visible);
  pressToTheSolvingPattern();
  tap(tile(13));
  wait(150);
  EXPECT_EQ(game().currentLabel(), "main1");
}

}  // namespace
}  // namespace keyhole::familytest
