// Level 10's boards as a player plays them, with no shell: the tile panel's sequence and its clue
// mark, the light board's set, the button box's runs and meter, a wheel lock whose goal is reached
// before its prerequisite, and the two sliding boards (a first tap on an empty spot, a swap from
// either end, the reveal 800 ms after the winning move).

#include <string>
#include <utility>
#include <vector>

#include "level10/Level10Fixture.h"
#include "levelstate/Data.h"

namespace keyhole::level10 {
namespace {

class Level10Boards : public Level10Test {
 protected:
  void SetUp() override {
    startNewGame();
    ASSERT_FALSE(HasFatalFailure());
  }
  static std::string presses(const std::string& part, int n) {
    std::string lines;
    for (int i = 0; i < n; ++i) lines += "tap " + part + "\n";
    return lines;
  }
  static std::string moves(const std::string& board, const std::vector<std::pair<int, int>>& list) {
    std::string lines;
    for (const auto& [a, b] : list) {
      lines += "tap " + board + ".mc.a" + std::to_string(a) + "\ntap " + board + ".mc.a" + std::to_string(b) +
               "\nwait 600\n";
    }
    return lines;
  }
};

TEST_F(Level10Boards, TheTilePanelNeedsItsWritingSeenThenTilesOneToNineInOrder) {
  visit("zoom24");
  run("tap puzz.s1\nexpect frame puzz.s1 2\nwait 150\nexpect frame puzz.s1 1");
  ASSERT_EQ(game().findPath("puzz")->asClip()->currentFrame(), 1);
  visit("zoom23");
  visit("zoom24");
  run("tap puzz.s1\ntap puzz.s2\ntap puzz.s4\nwait 150");  // out of order: start again
  std::string lines;
  for (int k = 1; k <= 9; ++k) lines += "tap puzz.s" + std::to_string(k) + "\n";
  run(lines);
  EXPECT_TRUE(Data::flag("puzzlesolved14"));
  EXPECT_FALSE(inputOn()) << "the panel blocks input until its reveal";
  wait(400);
  EXPECT_EQ(frameOf("puzz"), 1) << "the reveal waits 500 ms";
  wait(200);
  EXPECT_EQ(frameOf("puzz"), 2);
  EXPECT_TRUE(inputOn());
  EXPECT_TRUE(shown("puzz.object4"));
}

TEST_F(Level10Boards, TheLightBoardWantsTilesOneToTenOnceEach) {
  Data::setFlag("Clue1_saw", true);
  visit("zoom2");
  run("tap puzz.mc\nwait 100\nexpect frame puzz 2");
  run("tap puzz.s1\ntap puzz.s1\nwait 150\nexpect frame puzz.s1 1");  // twice: the marks clear
  run("tap puzz.s11\nwait 150");                                      // a tile past 10 clears too
  std::string lines;
  for (int k : {10, 3, 5, 1, 2, 4, 6, 9, 8, 7}) lines += "tap puzz.s" + std::to_string(k) + "\n";
  run(lines + "wait 600");
  EXPECT_TRUE(Data::flag("puzzlesolved1"));
  EXPECT_EQ(frameOf("puzz"), 10);
  revisit("zoom2");
  EXPECT_EQ(frameOf("puzz"), 10) << "a solved board opens straight on its reveal";
}

TEST_F(Level10Boards, TheButtonBoxCountsUnbrokenRunsInAnyOrder) {
  visit("zoom11");
  run("tap lock.mc\nwait 100");
  run("tap lock.s1\nexpect frame lock.m1 2\ntap lock.s2\nexpect frame lock.m1 2");  // s2 resets, then counts
  EXPECT_EQ(frameOf("lock.m1"), 2);
  revisit("zoom11");
  EXPECT_EQ(frameOf("lock"), 1) << "the lid is closed again";
  run("tap lock.mc\nwait 100");
  run(presses("lock.s3", 1) + presses("lock.s1", 2) + presses("lock.s4", 4));
  EXPECT_EQ(frameOf("lock.m1"), 8);
  run(presses("lock.s3", 1));  // an extra press on a finished button starts everything again
  EXPECT_EQ(frameOf("lock.m1"), 1);
  run(presses("lock.s3", 1) + presses("lock.s1", 2) + presses("lock.s4", 4) + presses("lock.s2", 3));
  EXPECT_TRUE(Data::flag("puzzlesolved5"));
  EXPECT_EQ(frameOf("lock.m1"), 11);
}

TEST_F(Level10Boards, TheHammerChestIgnoresItsGoalUntilTheCordIsCut) {
  visit("zoom6");
  const std::string goal = presses("lock.s1", 4) + presses("lock.s2", 5) + presses("lock.s3", 2) +
                           presses("lock.s4", 1) + presses("lock.s5", 3);
  run("tap lock.mc\nwait 100\n" + goal);
  EXPECT_FALSE(Data::flag("puzzlesolved3"));
  Data::setFlag("obj_hit2", true);
  run("tap lock.s5");  // past the goal now
  EXPECT_FALSE(Data::flag("puzzlesolved3"));
  revisit("zoom6");
  run("tap lock.mc\nwait 100\n" + goal);
  EXPECT_TRUE(Data::flag("puzzlesolved3"));
  EXPECT_TRUE(inputOn()) << "a wheel lock never blocks input";
}

TEST_F(Level10Boards, BoardAMovesOnlyIntoEmptySpotsAndRevealsAfterItsWinningMove) {
  visit("zoom14");
  // A first tap on an empty spot selects nothing, so the next tap is a first tap again; a piece
  // never moves onto another piece (each second tap clears the selection).
  run("tap slide.mc.a5\ntap slide.mc.a1\ntap slide.mc.a2\nwait 600");
  EXPECT_EQ(frameOf("slide.mc.a5"), 5);
  EXPECT_EQ(frameOf("slide.mc.a2"), 3);
  EXPECT_EQ(frameOf("slide.mc.a1"), 4);
  const std::vector<std::pair<int, int>> fewest{{1, 6}, {2, 1}, {3, 2}, {2, 5}, {4, 3}, {3, 2},
                                                {6, 3}, {1, 6}, {2, 1}, {3, 4}, {5, 2}, {6, 3}};
  run(moves("slide", fewest));
  // The move ends 500 ms after its tap, the flag comes 300 + 500 ms later.
  EXPECT_FALSE(Data::flag("puzzlesolved7")) << "the flag waits for the second delay";
  wait(600);
  EXPECT_FALSE(Data::flag("puzzlesolved7"));
  wait(150);
  EXPECT_TRUE(Data::flag("puzzlesolved7"));
  wait(400);
  EXPECT_EQ(frameOf("slide"), 7);
  EXPECT_TRUE(shown("slide.object11"));
}

TEST_F(Level10Boards, BoardBSwapsLinkedPiecesFromEitherEnd) {
  visit("zoom20");
  run("tap swap.mc.a3\ntap swap.mc.a2\nwait 600");
  const int three = frameOf("swap.mc.a3"), two = frameOf("swap.mc.a2");
  revisit("zoom20");
  run("tap swap.mc.a2\ntap swap.mc.a3\nwait 600");
  EXPECT_EQ(frameOf("swap.mc.a3"), three);
  EXPECT_EQ(frameOf("swap.mc.a2"), two);
  run("tap swap.mc.a1\ntap swap.mc.a1\nwait 600\ntap swap.mc.a1\ntap swap.mc.a3\nwait 600");  // itself, not linked
  EXPECT_EQ(frameOf("swap.mc.a1"), 6);
  revisit("zoom20");
  run(moves("swap", {{1, 6}, {1, 5}, {2, 3}, {3, 4}, {2, 3}}) + "wait 900");
  EXPECT_TRUE(Data::flag("puzzlesolved12"));
  EXPECT_EQ(frameOf("swap"), 7);
}

}  // namespace
}  // namespace keyhole::level10
