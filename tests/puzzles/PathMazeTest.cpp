// Level 9's maze: the closed box until the Pumpkin is in, the token that glides from node to node
// behind the cover, walls that do nothing, the fewest way to the goal and the view it leads to, a
// last move that ends after the view was left, the skip and the solved end.

#include <gtest/gtest.h>

#include "Levels7To10Instances.h"
#include "puzzles/PathMaze.h"
#include "puzzles/PathMazeRules.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

// A move's 0.5 s glide has ended by then (the clock runs in whole frames).
constexpr double kMoveEnd = 560;

class PathMazeTest : public FamilySteps {
 protected:
  static constexpr const char* kView = "pm1";
  std::string node(int n) const { return std::string(kView) + ".mc.a" + std::to_string(n); }
  std::string button(int d) const { return std::string(kView) + ".mc.s" + std::to_string(d); }
  PathMaze& maze() const { return *puzzle<PathMaze>(kView); }
  bool covered() const { return at(std::string(kView) + ".hide_mc1")->visible; }
  int tokens() const {
    int n = 0;
    for (int k = 1; k <= 26; ++k) n += frameOf(node(k)) == 2 ? 1 : 0;
    return n;
  }
  static std::vector<int> shortest() {
    return puzzles::PathMazeRules::read(levels7To10Params(kView)).shortestPresses();
  }
  void openBox() {
    setFlag("obj_hit4");
    revisit(kView);
    ASSERT_EQ(frameOf(kView), 2);
  }
};

TEST_F(PathMazeTest, TheBoxStaysClosedUntilThePumpkinIsIn) {
  start(kView);
  EXPECT_EQ(frameOf(kView), 1);
  openBox();
  EXPECT_EQ(frameOf(node(1)), 2);
  EXPECT_EQ(tokens(), 1);
  EXPECT_FALSE(covered());
  EXPECT_FALSE(at(std::string(kView) + ".mc.t1")->visible);
  EXPECT_TRUE(at(std::string(kView) + ".skip")->visible);
}

TEST_F(PathMazeTest, TheTokenGlidesBehindTheCoverAndWallsDoNothing) {
  start(kView);
  openBox();
  clearSounds();
  for (int wall : {2, 3, 4}) tap(button(wall));
  EXPECT_EQ(frameOf(node(1)), 2) << "walls on node 1";
  EXPECT_FALSE(maze().moving());

  tap(button(1));
  EXPECT_TRUE(maze().moving());
  EXPECT_EQ(tokens(), 0) << "no node shows the token during the move";
  EXPECT_TRUE(covered());
  EXPECT_TRUE(at(std::string(kView) + ".mc.t1")->visible);
  tap(button(4));  // falls on the cover
  wait(kMoveEnd);
  EXPECT_EQ(frameOf(node(2)), 2);
  EXPECT_EQ(tokens(), 1);
  EXPECT_FALSE(covered());
  EXPECT_TRUE(playedSounds().empty()) << "moves play no sound";

  revisit(kView);
  EXPECT_EQ(frameOf(node(1)), 2) << "a fresh visit puts the token back on node 1";
}

TEST_F(PathMazeTest, TheFewestWaySolvesOnArrivalAndLeadsToTheView) {
  start(kView);
  openBox();
  const std::vector<int> presses = shortest();
  ASSERT_EQ(presses.size(), 14u);
  for (std::size_t i = 0; i < presses.size(); ++i) {
    tap(button(presses[i]));
    if (i + 1 < presses.size()) {
      wait(kMoveEnd);
      ASSERT_FALSE(flag("puzzlesolved1")) << "solved early, at move " << i;
    }
  }
  wait(400);
  EXPECT_FALSE(flag("puzzlesolved1")) << "only once the token arrives";
  wait(160);
  EXPECT_TRUE(flag("puzzlesolved1"));
  EXPECT_EQ(stored("puzzlesolved1"), Value(true));
  EXPECT_EQ(game().currentLabel(), "main1");
  EXPECT_TRUE(inputOn());

  visit(kView);
  EXPECT_EQ(frameOf(kView), 9) << "entered solved: the open box";
  for (const char* object : {"object4", "object28"}) EXPECT_TRUE(at(std::string(kView) + "." + object)->visible);
  setFlag("obj_taken28");
  revisit(kView);
  EXPECT_TRUE(at(std::string(kView) + ".object4")->visible);
  EXPECT_FALSE(at(std::string(kView) + ".object28")->visible);
}

TEST_F(PathMazeTest, ALastMoveThatEndsAfterTheViewWasLeftStillSetsAndStoresTheFlag) {
  start(kView);
  openBox();
  const std::vector<int> presses = shortest();
  for (std::size_t i = 0; i + 1 < presses.size(); ++i) {
    tap(button(presses[i]));
    wait(kMoveEnd);
  }
  tap(button(presses.back()));
  visit("wl1");
  wait(kMoveEnd);
  EXPECT_TRUE(flag("puzzlesolved1"));
  EXPECT_EQ(stored("puzzlesolved1"), Value(true));
  EXPECT_EQ(game().currentLabel(), "wl1") << "no jump once the maze has gone";
}

TEST_F(PathMazeTest, SkipSolvesAtOnceAndNeverShowsWithoutTheShell) {
  start(kView);
  openBox();
  tap(button(1));  // a move still gliding when the skip is confirmed
  tap(std::string(kView) + ".skip");
  tap("skippanel.opt.btnok");
  EXPECT_EQ(shell_->coins, 125);
  EXPECT_EQ(stored("puzzlesolved1"), Value(true));
  EXPECT_EQ(game().currentLabel(), "main1");
  wait(kMoveEnd);
  EXPECT_EQ(game().currentLabel(), "main1");
}

TEST_F(PathMazeTest, NoSkipWithoutTheShell) {
  start(kView, /*hosted=*/false);
  openBox();
  EXPECT_FALSE(at(std::string(kView) + ".skip")->visible);
}

}  // namespace
}  // namespace keyhole::familytest
