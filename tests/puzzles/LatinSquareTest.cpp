// Level 10's Latin square, both forms: boards set by taps that solve on the completing tap
// whichever tile it changes, boards that do not, a tile stepped past the symbols, the solve that
// stores its flag at once and shows the solved face 200 ms later, and the skip.

#include <gtest/gtest.h>

#include "levelstate/Data.h"
#include "puzzles/LatinSquare.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

class LatinSquareTest : public FamilySteps, public ::testing::WithParamInterface<std::string> {
 protected:
  std::string view() const { return GetParam(); }
  std::string tile(int k) const { return view() + ".s" + std::to_string(k); }
  // Taps each tile from its first symbol to the board's, the tile `last` last of all.
  void setBoard(const std::vector<int>& rows, int last) {
    for (int k = 1; k <= 16; ++k) {
      if (k != last) press(tile(k), rows[k - 1] - 1);
    }
    press(tile(last), rows[last - 1] - 2);
    ASSERT_FALSE(flag("puzzlesolved11")) << "solved before the completing tap";
    tap(tile(last));
  }
};

const std::vector<int> kCyclic = {1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 3};
const std::vector<int> kOther = {2, 1, 4, 3, 4, 3, 2, 1, 3, 4, 1, 2, 1, 2, 3, 4};

TEST_P(LatinSquareTest, ASquareSolvesOnTheTapThatCompletesItAndShowsTheFace200MsLater) {
  struct Case {
    const char* name;
    std::vector<int> rows;
    int last;
  };
  start(view());
  for (const Case& c :
       std::vector<Case>{{"cyclic, last tile 16", kCyclic, 16}, {"another square, last tile 6", kOther, 6}}) {
    SCOPED_TRACE(c.name);
    // Each board on a fresh, unsolved visit.
    Data::setFlag("puzzlesolved11", false);
    revisit(view());
    clearSounds();
    setBoard(c.rows, c.last);
    EXPECT_TRUE(flag("puzzlesolved11"));
    EXPECT_EQ(stored("puzzlesolved11"), Value(true)) << "stored at the solving tap";
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(at(tile(1))->hasListener(PointerKind::Click, "clickFun")) << "the tiles are detached";
    EXPECT_EQ(frameOf(view()), 1);
    wait(150);
    EXPECT_EQ(frameOf(view()), 1);
    wait(100);
    EXPECT_EQ(frameOf(view()), 2);
    EXPECT_TRUE(at(view() + ".object23")->visible);
    EXPECT_TRUE(playedSounds().empty()) << "taps are silent";
  }
}

TEST_P(LatinSquareTest, RepeatsAndATilePastTheSymbolsLeaveItUnsolved) {
  start(view());
  // Rows fine, the first column repeats a symbol.
  std::vector<int> rows = kCyclic;
  rows[8] = 1;
  rows[9] = 2;
  rows[10] = 3;
  rows[11] = 4;
  for (int k = 1; k <= 16; ++k) press(tile(k), rows[k - 1] - 1);
  EXPECT_FALSE(flag("puzzlesolved11"));

  // A Latin square but for one tile stepped past the last symbol: it stays there.
  revisit(view());
  for (int k = 1; k <= 16; ++k) press(tile(k), kCyclic[k - 1] - 1);
  ASSERT_TRUE(flag("puzzlesolved11")) << "the control: the same taps on a fresh board solve";
  Data::setFlag("puzzlesolved11", false);
  revisit(view());
  for (int k = 1; k <= 16; ++k) press(tile(k), kCyclic[k - 1] - 1 + (k == 7 ? 4 : 0));
  EXPECT_EQ(frameOf(tile(7)), 5) << "no wrap: past the symbols it stays on the last frame";
  EXPECT_FALSE(flag("puzzlesolved11"));
  tap(tile(7));
  EXPECT_FALSE(flag("puzzlesolved11"));
}

INSTANTIATE_TEST_SUITE_P(Level10, LatinSquareTest, ::testing::Values("ls11", "ls11skip"),
                         [](const auto& info) { return info.param; });

TEST_F(FamilySteps, LatinSquareSkipSolvesWithoutASingleTileAndOnlyOnce) {
  start("ls11skip");
  ASSERT_TRUE(at("ls11skip.skip")->visible);
  tap("ls11skip.skip");
  tap("skippanel.opt.btnok");
  EXPECT_EQ(shell_->coins, 125);
  EXPECT_EQ(stored("puzzlesolved11"), Value(true));
  EXPECT_TRUE(at("ls11skip.s1")->hasListener(PointerKind::Click, "clickFun")) << "the skip detaches nothing";
  tap("ls11skip.s2");  // within the 200 ms the tiles still step, and solve nothing again
  tap("ls11skip.s3");
  EXPECT_EQ(frameOf("ls11skip.s2"), 2);
  wait(150);
  EXPECT_EQ(frameOf("ls11skip"), 2);
  EXPECT_EQ(shell_->coins, 125);
  setFlag("obj_taken23");
  revisit("ls11skip");
  EXPECT_EQ(frameOf("ls11skip"), 2);
  EXPECT_FALSE(at("ls11skip.object23")->visible);
}

TEST_F(FamilySteps, LatinSquareSkipNeverShowsWithoutTheShell) {
  start("ls11skip", /*hosted=*/false);
  EXPECT_FALSE(at("ls11skip.skip")->visible);
}

}  // namespace
}  // namespace keyhole::familytest
