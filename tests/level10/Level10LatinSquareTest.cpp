// Level 10's letter board on "zoom19" as a player sets it: a table of boards, each set by taps from
// a fresh visit (every tile on A), solved exactly when no letter repeats in a row or a column, on
// the tap that completes it, with the solved face 200 ms later; and the paid skip with the shell,
// whose success runs once however the tiles are tapped after it.

#include <array>
#include <string>
#include <vector>

#include "level10/Level10Fixture.h"
#include "levelstate/Data.h"

namespace keyhole::level10 {
namespace {

using Board = std::array<int, 16>;  // the letter of s1 .. s16, row by row (1 = A .. 4 = D)

struct BoardCase {
  const char* what;
  Board letters;
  bool solved;
};

// The taps that set `board` from a fresh visit, tile by tile in order.
std::string tapsFor(const Board& board) {
  std::string lines;
  for (int k = 1; k <= 16; ++k) {
    for (int f = 1; f < board[k - 1]; ++f) lines += "tap board.s" + std::to_string(k) + "\n";
  }
  return lines;
}

class Level10LatinSquare : public Level10Test, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(Level10LatinSquare, SolvedOnlyWhenNoLetterRepeatsInARowOrAColumn) {
  const BoardCase& c = GetParam();
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  visit("main1");
  run("tap zoom19\nexpect label zoom19");
  run(tapsFor(c.letters));
  EXPECT_EQ(Data::flag("puzzlesolved11"), c.solved) << "on the last tap";
  EXPECT_EQ(frameOf("board"), 1) << "the face waits 200 ms";
  wait(250);
  EXPECT_EQ(frameOf("board"), c.solved ? 2 : 1);
  if (c.solved) {
    EXPECT_TRUE(shown("board.object23"));
    run("tap board.object23\nwait 600\nexpect flag obj_taken23 true");
    revisit("zoom19");
    EXPECT_EQ(frameOf("board"), 2) << "a solved board opens on its face";
    EXPECT_FALSE(shown("board.object23")) << "and without the cap once it is taken";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, Level10LatinSquare,
    ::testing::Values(
        BoardCase{"a fresh board", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false},
        BoardCase{"rows all differ but column 1 repeats", {1, 2, 3, 4, 2, 1, 4, 3, 3, 4, 1, 2, 3, 1, 2, 4}, false},
        BoardCase{"columns all differ but row 4 repeats", {1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 1, 3}, false},
        BoardCase{"every row the same", {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}, false},
        BoardCase{"a cyclic square", {1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 3}, true},
        BoardCase{"a square of two blocks", {1, 2, 3, 4, 3, 4, 1, 2, 2, 1, 4, 3, 4, 3, 2, 1}, true},
        BoardCase{"a square whose last tap is on s1", {4, 1, 2, 3, 3, 4, 1, 2, 2, 3, 4, 1, 1, 2, 3, 4}, true}),
    [](const ::testing::TestParamInfo<BoardCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

class Level10LetterBoard : public Level10Test {};

TEST_F(Level10LetterBoard, ATileStopsOnDAndLeavingTheViewStartsTheBoardAgain) {
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  visit("zoom19");
  run("tap board.s6\ntap board.s6\ntap board.s6\ntap board.s6\ntap board.s6\nexpect frame board.s6 4");
  run("tap board.s2\nexpect frame board.s2 2");
  revisit("zoom19");
  EXPECT_EQ(frameOf("board.s6"), 1);
  EXPECT_EQ(frameOf("board.s2"), 1);
  EXPECT_FALSE(shown("board.skip")) << "no skip without the shell";
}

class Level10LetterBoardHosted : public Level10Test {
 protected:
  Level10LetterBoardHosted() : Level10Test({.playHooks = true, .shell = true}) {}
};

TEST_F(Level10LetterBoardHosted, ASkipSolvesOnceAndLaterTapsChangeNothing) {
  loadHosted();
  ASSERT_FALSE(HasFatalFailure());
  game().playfun();
  wait(100);
  visit("zoom19");
  run("expect visible board.skip\ntap board.skip\ntap skippanel.opt.btnok");
  EXPECT_EQ(shell_->coins, 125);
  EXPECT_TRUE(Data::flag("puzzlesolved11"));
  // Within the 200 ms the tiles still answer. The tap that completes a square there must not run
  // the success again (which would detach the tiles): the next tap still steps its tile.
  const Board square{1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 3};
  for (int k = 1; k <= 16; ++k) {
    Clip* t = game().findPath("board.s" + std::to_string(k))->asClip();
    t->gotoAndStop(k == 16 ? square[15] - 1 : square[k - 1]);
  }
  run("tap board.s16\nexpect frame board.s16 3\ntap board.s1\nexpect frame board.s1 2");
  wait(250);
  EXPECT_EQ(frameOf("board"), 2);
  EXPECT_EQ(shell_->coins, 125) << "the skip is paid once";
  EXPECT_TRUE(shown("board.object23"));
  wait(1000);
  EXPECT_EQ(frameOf("board"), 2) << "no second reveal";
}

}  // namespace
}  // namespace keyhole::level10
