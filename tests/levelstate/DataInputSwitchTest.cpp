// enablefalse / enabletrue on the game clip: a plain switch, and still working after resets.

#include <gtest/gtest.h>
#include <memory>

#include "levelstate/Data.h"
#include "platform/display/Clip.h"

namespace keyhole {
namespace {

class DataInputSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Data::configure(DataVariant::B);
    game = std::make_shared<Clip>();
    game->setName("gameMc");
    hotspot = std::make_shared<Clip>();
    hotspot->setName("zoom3");
    game->addChild(hotspot);
    Data::setStageIns(*game);
  }
  void TearDown() override { Data::configure(DataVariant::A); }

  bool takesInput() const { return game->mouseEnabled && game->mouseChildren; }
  bool blocked() const { return !game->mouseEnabled && !game->mouseChildren; }

  std::shared_ptr<Clip> game;
  std::shared_ptr<Clip> hotspot;
};

TEST_F(DataInputSwitchTest, IsAPlainSwitchNotACounter) {
  ASSERT_EQ(Data::stageIns.lock(), game);
  ASSERT_TRUE(takesInput());

  Data::enablefalse();
  EXPECT_TRUE(blocked());
  Data::enablefalse();
  EXPECT_TRUE(blocked());
  Data::enabletrue();
  EXPECT_TRUE(takesInput());
  Data::enabletrue();  // already on: nothing changes
  EXPECT_TRUE(takesInput());

  // The switch is on the game clip as a whole; its children keep their own settings.
  EXPECT_TRUE(hotspot->mouseEnabled);
}

TEST_F(DataInputSwitchTest, StillBlocksTheGameClipAfterResets) {
  Data::resets();
  EXPECT_EQ(Data::stageIns.lock(), game);
  Data::enablefalse();
  EXPECT_TRUE(blocked());
  Data::resets();
  Data::enabletrue();
  EXPECT_TRUE(takesInput());
}

TEST_F(DataInputSwitchTest, WithoutAGameClipTheSwitchDoesNothing) {
  Data::configure(DataVariant::B);  // a fresh load: no game clip yet
  EXPECT_TRUE(Data::stageIns.expired());
  Data::enablefalse();
  EXPECT_TRUE(takesInput());

  // The game clip is gone (the level is going away): no use of a dead clip.
  Data::setStageIns(*game);
  game.reset();
  hotspot.reset();
  Data::enablefalse();
  Data::enabletrue();
  EXPECT_TRUE(Data::stageIns.expired());
}

TEST_F(DataInputSwitchTest, AClipNotOwnedByTheTreeIsRefused) {
  Clip loose;
  Data::setStageIns(loose);
  EXPECT_TRUE(Data::stageIns.expired());
}

}  // namespace
}  // namespace keyhole
