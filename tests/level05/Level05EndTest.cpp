// Level 5's end: the last of the twelve seed objects starts the exit door on the tap that takes it
// (while the seed still flies), the door ends the level, and nothing reaches the store "escape5"
// after "end", even from a pick-up whose flight was still under way when the end routine ran.

#include <string>

#include "level05/Level05Fixture.h"
#include "levels/level05/Level05Tables.h"
#include "levelstate/Data.h"
#include "tests/support/DropRows.h"

namespace keyhole::level05 {
namespace {

class Level05End : public Level05Test {};

TEST_F(Level05End, TheLastSeedStartsTheDoorOnItsTapAndTheLevelEnds) {
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  for (int n = kFirstSeedObject; n <= kLastSeedObject; ++n) {
    if (n != 24) Data::setFlag("obj_taken" + std::to_string(n), true);
  }
  Data::setFlag("obj_hit21", true);
  visit("main2");
  visit("iner7");
  ASSERT_EQ(frameOf("door"), 1) << "eleven seeds leave the door shut";
  PlayRunner::Outcome tap = play("tap zm21.object24", "last seed");
  ASSERT_TRUE(tap.ok) << tap.message;
  EXPECT_GE(frameOf("door"), 2) << "the door starts on the tap, before the seed lands";
  wait(3000);
  EXPECT_EQ(game().currentLabel(), "end");
  EXPECT_TRUE(storeEmpty());
}

TEST_F(Level05End, AFlightUnderWayAtTheEndWritesNothingAfterIt) {
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(game().clickFunction(1, "obj_taken1"));
  game().removel1();
  wait(1000);
  EXPECT_EQ(game().currentLabel(), "end");
  EXPECT_TRUE(storeEmpty()) << "the cancelled flight must not write its slot after the end";
}

}  // namespace
}  // namespace keyhole::level05
