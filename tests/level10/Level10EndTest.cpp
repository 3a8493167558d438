// Level 10's end: the five seeds in the pumpkin, taken in any order, raise the stack to 71 and the
// fifth starts the exit door on its tap (input stays off from then on, even when the seed's flight
// lands), and the door ends the level with an emptied store. A game left with all five taken opens
// the door on the first view that shows it, then ends.

#include <string>
#include <vector>

#include "level10/Level10Fixture.h"
#include "levels/level10/Level10Tables.h"
#include "levelstate/Data.h"

namespace keyhole::level10 {
namespace {

class Level10End : public Level10Test {};

TEST_F(Level10End, TheFifthSeedInAnyOrderStartsTheDoorOnItsTapAndTheLevelEnds) {
  const std::vector<std::vector<int>> orders{{27, 28, 29, 30, 31}, {31, 29, 27, 30, 28}};
  for (const std::vector<int>& order : orders) {
    SCOPED_TRACE("last seed " + std::to_string(order.back()));
    if (root_) dropLevel();
    stores_->open("escape10")->clear();
    startNewGame();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(game().clickFunction(kPumpkin, "obj_taken14"));
    wait(600);
    game().writeFlag("obj_hit4");
    visit("main4");
    run("tap inventory_mc.pos2\nexpect label iner9");
    ASSERT_EQ(frameOf("zm4"), 30);
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
      run("tap zm4.object" + std::to_string(order[i]) + "\nwait 600");
      EXPECT_EQ(frameOf("door"), 1) << "the door waits for the fifth seed";
    }
    EXPECT_EQ(testsupport::counterShown(game(), kSeeds), "70");
    run("tap zm4.object" + std::to_string(order.back()));
    EXPECT_GE(frameOf("door"), 2) << "the door starts on the tap, before the seed lands";
    wait(600);
    EXPECT_EQ(testsupport::counterShown(game(), kSeeds), "71");
    EXPECT_FALSE(inputOn()) << "the landing flight does not give input back while the door plays";
    wait(1500);
    EXPECT_EQ(game().currentLabel(), "end");
    EXPECT_TRUE(storeEmpty());
  }
}

TEST_F(Level10End, AGameLeftWithAllFiveSeedsEndsWhereTheDoorShowsNext) {
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(game().clickFunction(kPumpkin, "obj_taken14"));
  wait(600);
  for (int n = kFirstSeedObject; n <= kLastSeedObject; ++n) game().writeFlag("obj_taken" + std::to_string(n));
  game().writeFlag("obj_hit4");
  dropLevel();
  load();
  ASSERT_FALSE(HasFatalFailure());
  run("tap gameMc.continue_btn\nwait 100\nexpect label main1");
  EXPECT_NE(game().currentLabel(), "end");
  run("tap inventory_mc.pos2");
  EXPECT_EQ(game().currentLabel(), "iner9") << "the door plays its opening first";
  EXPECT_GE(frameOf("door"), 2);
  EXPECT_FALSE(inputOn());
  wait(2000);
  EXPECT_EQ(game().currentLabel(), "end");
  EXPECT_TRUE(storeEmpty());
}

}  // namespace
}  // namespace keyhole::level10
