// Level 7's end, with no shell: the fourth bone plays the bone holder, whose fourth frame sends the
// game to the Crypt, where the end clip plays once with input blocked and ends the level; the end
// frame leaves nothing in the store. A holder shown again with all four bones stays on its view.

#include <gtest/gtest.h>
#include <string>

#include "level07/Level07Fixture.h"
#include "levels/level07/Level07Tables.h"
#include "levelstate/Data.h"

namespace keyhole::level07 {
namespace {

class Level07End : public Level07Test {};

TEST_F(Level07End, TheFourthBoneLeadsToTheCryptWhereTheLevelEnds) {
  newGame();
  for (int b = 31; b <= 34; ++b) pickUp(kBone, b);
  visit("main4");
  visit("zoom30");
  run("drag 18 zm16.s1\ndrag 18 zm16.s2\ndrag 18 zm16.s3\nwait 300\nexpect label zoom30\nexpect frame zm16 1");
  EXPECT_FALSE(Data::puzzlesolved[24]);
  run("drag 18 zm16.s4");
  EXPECT_TRUE(Data::obj_hit[19]);
  EXPECT_GE(frameOf("zm16"), 2) << "the full holder plays at once";
  frames(3);
  EXPECT_EQ(game().currentLabel(), "main4");
  EXPECT_TRUE(Data::puzzlesolved[24]);
  EXPECT_EQ(stored("puzzlesolved24"), Value(true));
  EXPECT_FALSE(inputOn()) << "the end clip blocks input while it plays";
  EXPECT_GT(frameOf("door"), 1);
  EXPECT_LT(frameOf("door"), 40);
  frames(30);
  EXPECT_EQ(game().currentLabel(), "main4");
  frames(10);
  EXPECT_EQ(game().currentLabel(), "end");
  EXPECT_FALSE(stores_->open("escape7")->get("saved").has_value()) << "the end frame clears the store";
  EXPECT_FALSE(Data::obj_hit[19]) << "and resets the level state";
}

TEST_F(Level07End, AFullHolderShownAgainStaysOnItsView) {
  newGame();
  for (int f = 16; f <= 19; ++f) Data::setFlag("obj_hit" + std::to_string(f), true);
  visit("main3");
  visit("zoom30");
  frames(10);
  EXPECT_EQ(game().currentLabel(), "zoom30");
  EXPECT_EQ(frameOf("zm16"), 5);
  // The Crypt then ends the level on its first showing, whether or not the end clip played.
  Data::setFlag("puzzlesolved24", true);
  visit("main4");
  frames(2);
  EXPECT_EQ(game().currentLabel(), "end");
}

}  // namespace
}  // namespace keyhole::level07
