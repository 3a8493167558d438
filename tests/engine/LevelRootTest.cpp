/*
 * Exercises the level's root clip with and without a shell. Being added to the shell's host sets
 * theParent and hides the loader once, the two panel buttons close both panels, and a level with
 * no shell still plays through to its end view. Each test first brings the root up, by build(),
 * load(true) or startNewGame(false), and then reads the effects on shell_, the panels, the store
 * or the recorded audio.
 */
#include "support/EngineFixture.h"

namespace keyhole::enginetest {
namespace {

using LevelRootTest = EngineTest;

TEST_F(LevelRootTest, LinksTheShellOnceAndHidesItsLoaderOnce) {
  build();
  EXPECT_EQ(root().theParent, nullptr) << "built before it is on a shell's tree";
  EXPECT_EQ(label(), "start") << "its title frame ran during the load";
  EXPECT_TRUE(shell_->loader->visible);
  shell_->host().addChild(root_);
  EXPECT_EQ(root().theParent, shell_.get());
  EXPECT_FALSE(shell_->loader->visible);
}

TEST_F(LevelRootTest, AddedTwiceHidesTheLoaderOnlyTheFirstTime) {
  load(true);
  ASSERT_EQ(root().theParent, shell_.get());
  EXPECT_FALSE(shell_->loader->visible);
  shell_->loader->visible = true;  // the shell shows it again for another load
  shell_->host().removeChild(root_.get());
  shell_->host().addChild(root_);
  // The direct call repeats the arrival handling on top of the re-add above; neither may hide a
  // loader the shell has shown again.
  root().onAdded();
  EXPECT_TRUE(shell_->loader->visible);
  EXPECT_EQ(root().theParent, shell_.get());
}

TEST_F(LevelRootTest, EitherPanelButtonClosesBothPanels) {
  load(true);
  Clip& hint = *root().hintpanel();
  Clip& skip = *root().skippanel();
  EXPECT_FALSE(hint.visible);
  EXPECT_FALSE(skip.visible);

  // Both panels are open at once, so each button is seen to close the other panel as well as its
  // own.
  hint.visible = skip.visible = true;
  root().btnearn_btfun1();
  EXPECT_FALSE(hint.visible);
  EXPECT_FALSE(skip.visible);
  EXPECT_EQ(shell_->earnOpened, 1);

  hint.visible = skip.visible = true;
  root().skippanelclose_btfun1();
  EXPECT_FALSE(hint.visible);
  EXPECT_FALSE(skip.visible);
  EXPECT_EQ(shell_->earnOpened, 1);
}

TEST_F(LevelRootTest, ArmingThePanelHandlersTwiceRunsThemOnce) {
  load(true);
  Clip& skip = *root().skippanel();
  skip.childAs<Clip>("opt").gotoAndStop(2);
  // Arming again must not add a second handler, or the single press below would raise earnOpened
  // to 2.
  root().armEarn(skip);
  root().armEarn(skip);
  skip.visible = true;
  Point c = skip.findPath("opt.btnearn")->bounds().centre();
  loop_->queuePointerDown(c.x, c.y);
  loop_->tick();
  EXPECT_EQ(shell_->earnOpened, 1);
  EXPECT_FALSE(skip.visible);
}

TEST_F(LevelRootTest, AHostlessLevelPlaysToItsEndSilently) {
  startNewGame(false);
  EXPECT_EQ(root().theParent, nullptr);
  EXPECT_EQ(label(), "main1");
  game().clickFunction(testlevel::kKey, "obj_taken1");
  wait(600);
  game().pause_fun();
  EXPECT_TRUE(game().paused()) << "the pause layer works without a shell";
  game().pause_fun();
  game().hintviewfun();
  EXPECT_FALSE(root().hintpanel()->visible);
  EXPECT_FALSE(game().childClip("hintbox")->visible);
  game().removel();
  wait(100);
  EXPECT_EQ(label(), "end");
  EXPECT_TRUE(playedSounds().empty());
  EXPECT_EQ(audio_.calls().size(), 0u) << "the music is left alone too";
  EXPECT_EQ(store().size(), 0u);
}

}  // namespace
}  // namespace keyhole::enginetest
