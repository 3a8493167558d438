// Level 4's jigsaw on zoom36 as the player drags it: a piece snaps to the free place it is dropped
// on, goes back to where it was picked up when dropped on another piece or beside every place, the
// reset button sends every piece to its starting place, the thirteenth correct piece (or a paid
// skip) opens the box on zoom15, and the layout never lets a placed piece send back a correct drop.

#include <string>
#include <vector>

#include "level04/support/Level04Fixture.h"
#include "levelstate/Data.h"
#include "puzzles/DragJigsaw.h"
#include "tests/support/StandInShell.h"

namespace keyhole::level04 {
namespace {

class Level04Jigsaw : public Level04Test {
 protected:
  Level04Jigsaw() : Level04Test({.playHooks = true, .shell = true}) {}

  DragJigsaw& jigsaw() {
    auto* j = dynamic_cast<DragJigsaw*>(game().find("jigsaw"));
    EXPECT_NE(j, nullptr);
    return *j;
  }
  Point at(const std::string& part) {
    DisplayObject* o = jigsaw().find(part);
    return o ? Point{o->x, o->y} : Point{-1, -1};
  }
  void openJigsaw() {
    startNewGame();
    visit("zoom36");
  }
};

// Where piece k ends: on slot m (m > 0) or at its starting place (m == 0).
struct Lands {
  int piece;
  int slot;
};

struct DropCase {
  const char* what;
  std::string play;
  std::vector<Lands> after;
};

TEST_F(Level04Jigsaw, DropsSnapOrSendBack) {
  const std::vector<DropCase> cases{
      {"a piece on a free place that is not its own snaps there", "drag part jigsaw.s4 jigsaw.ss7", {{4, 7}}},
      {"a piece dropped on a placed piece goes back to its start",
       "drag part jigsaw.s1 jigsaw.ss1\ndrag part jigsaw.s2 jigsaw.ss1",
       {{1, 1}, {2, 0}}},
      {"a piece taken from a place and dropped on another piece returns to that place",
       "drag part jigsaw.s1 jigsaw.ss1\ndrag part jigsaw.s2 jigsaw.ss2\ndrag part jigsaw.s2 jigsaw.s1",
       {{1, 1}, {2, 2}}},
      {"a piece taken from a place and dropped beside every place returns to that place",
       "drag part jigsaw.s3 jigsaw.ss3\ndrag part jigsaw.s3 jigsaw.resetbt",
       {{3, 3}}},
      {"the reset button sends every piece home, also those on places",
       "drag part jigsaw.s1 jigsaw.ss1\ndrag part jigsaw.s5 jigsaw.ss9\ntap jigsaw.resetbt",
       {{1, 0}, {5, 0}}},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (root_) dropLevel();
    stores_->open("escape4")->clear();
    openJigsaw();
    ASSERT_EQ(game().currentLabel(), "zoom36");
    PlayRunner::Outcome outcome = play(c.play, "jigsaw");
    ASSERT_TRUE(outcome.ok) << outcome.message;
    for (const Lands& l : c.after) {
      Point p = at("s" + std::to_string(l.piece));
      Point want = l.slot > 0 ? at("ss" + std::to_string(l.slot)) : jigsaw().startOf(l.piece);
      EXPECT_EQ(p.x, want.x) << "piece " << l.piece;
      EXPECT_EQ(p.y, want.y) << "piece " << l.piece;
    }
    EXPECT_FALSE(Data::flag("puzzlesolved10"));
  }
}

TEST_F(Level04Jigsaw, TheThirteenthPieceOpensTheBoxAndTheLayoutHasNoFaults) {
  openJigsaw();
  EXPECT_TRUE(jigsaw().layoutFaults().empty());
  std::string lines;
  for (int k = 13; k >= 1; --k)
    lines += "drag part jigsaw.s" + std::to_string(k) + " jigsaw.ss" + std::to_string(k) + "\n";
  PlayRunner::Outcome outcome = play(lines, "jigsaw");
  ASSERT_TRUE(outcome.ok) << outcome.message;
  EXPECT_EQ(game().currentLabel(), "zoom15");
  EXPECT_TRUE(stores_->open("escape4")->get("puzzlesolved10").value_or(Value()).asBool());
  visit("main1");
  EXPECT_FALSE(game().find("zoom36")->visible) << "the hall no longer offers the jigsaw";
}

TEST_F(Level04Jigsaw, APaidSkipOpensTheBox) {
  loadHosted();
  ASSERT_FALSE(HasFatalFailure());
  game().playfun();
  wait(100);
  visit("zoom36");
  PlayRunner::Outcome outcome = play("tap jigsaw.skip\ntap skippanel.opt.btnok\nwait 100", "jigsaw skip");
  ASSERT_TRUE(outcome.ok) << outcome.message;
  EXPECT_EQ(shell_->coins, 125);
  EXPECT_TRUE(Data::flag("puzzlesolved10"));
  EXPECT_EQ(game().currentLabel(), "zoom15");
}

}  // namespace
}  // namespace keyhole::level04
