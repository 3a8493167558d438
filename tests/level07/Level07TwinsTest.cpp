// Level 7's solved-state displays give what their puzzle gives: the light board's eye (object 19)
// lies on the board in the light board's close-up and on its display in the Crypt, and the grid's
// note (object 5) on the grid's solved frame, on its display in close-up 17 and on its display in
// the Attic. Each is taken once: wherever it is taken first, it is gone from every display, on
// this visit and on every later one.

#include <string>
#include <vector>

#include "level07/Level07Fixture.h"
#include "levels/level07/Level07Tables.h"
#include "levelstate/Data.h"

namespace keyhole::level07 {
namespace {

class Level07Twins : public Level07Test {};

struct Place {
  const char* view;
  const char* path;  // the object in that view
};

struct Twin {
  int object;
  int item;
  const char* solved;  // the puzzle that shows it
  std::vector<Place> places;
};

const std::vector<Twin> kTwins{
    {19, kEye, "puzzlesolved4", {{"main4", "lights.object19"}, {"zoom12", "puzz.object19"}}},
    {5, 5, "puzzlesolved5", {{"main3", "grid.object5"}, {"zoom17", "grid.object5"}, {"zoom36", "puzz.object5"}}},
};

TEST_F(Level07Twins, EachDisplayOffersTheObjectUntilItIsTakenAnywhere) {
  for (const Twin& twin : kTwins) {
    for (const Place& first : twin.places) {
      SCOPED_TRACE("object" + std::to_string(twin.object) + " taken first in " + first.view);
      newGame();
      Data::setFlag(twin.solved, true);
      for (const Place& p : twin.places) {
        enterAfresh(p.view);
        EXPECT_TRUE(shown(p.path)) << p.view << " offers it while nobody took it";
      }
      enterAfresh(first.view);
      run(std::string("tap ") + first.path + "\nwait 600");
      EXPECT_TRUE(Data::obj_taken[twin.object]);
      EXPECT_EQ(testsupport::unitsHeld(game(), twin.item), 1);
      EXPECT_FALSE(shown(first.path)) << "gone from where it was taken";
      for (const Place& p : twin.places) {
        enterAfresh(p.view);
        EXPECT_FALSE(shown(p.path)) << "gone from " << p.view << " on a later visit";
      }
      EXPECT_EQ(testsupport::unitsHeld(game(), twin.item), 1) << "nothing was taken twice";
    }
  }
}

TEST_F(Level07Twins, TheDisplaysOfferNothingBeforeTheirPuzzleIsSolved) {
  newGame();
  for (const Twin& twin : kTwins) {
    for (const Place& p : twin.places) {
      enterAfresh(p.view);
      EXPECT_FALSE(shown(p.path)) << p.view << " before " << twin.solved;
    }
  }
}

}  // namespace
}  // namespace keyhole::level07
