#include "support/EngineFixture.h"

namespace keyhole::enginetest {
namespace {

using PauseAndSoundTest = EngineTest;

TEST_F(PauseAndSoundTest, TheSwitchesLooks) {
  startNewGame();
  Clip& music = game().childAs<Clip>("mutebtn");
  Clip& effects = game().childAs<Clip>("soundbtn");
  DisplayObject& layer = game().child("pauseBg");
  EXPECT_EQ(music.currentFrame(), 1);
  EXPECT_EQ(effects.currentFrame(), 1);
  EXPECT_FALSE(layer.visible);

  tap("pausebtn");
  EXPECT_TRUE(layer.visible);
  EXPECT_EQ(music.currentFrame(), 2);
  EXPECT_EQ(shell_->musicToggles, 1);
  tap("pauseBg.btn");
  EXPECT_FALSE(layer.visible);
  EXPECT_EQ(music.currentFrame(), 2) << "stays off after resuming";
  EXPECT_EQ(shell_->musicToggles, 2);

  tap("mutebtn");
  EXPECT_EQ(music.currentFrame(), 1);
  EXPECT_EQ(shell_->musicToggles, 2) << "the level's music switch leaves the shell's music alone";
  tap("mutebtn");
  EXPECT_EQ(music.currentFrame(), 2);
}

TEST_F(PauseAndSoundTest, TheEffectsSwitchCutsTheSoundPlayingAndSilencesTheLevel) {
  startNewGame();
  game().playsound("itemcollect");
  ChannelId collecting = game().subSoundChannel;
  ASSERT_TRUE(audio_.playing(collecting));
  clearSounds();

  // The tap first starts the click, then cuts the channel in subSoundChannel, which by then is the
  // click's and no longer itemcollect's.
  tap("soundbtn");
  ASSERT_EQ(playedSounds(), std::vector<std::string>{"but1"});
  ChannelId click = audio_.calls()[0].channel;
  EXPECT_EQ(game().subSoundChannel, click);
  EXPECT_FALSE(audio_.playing(click)) << "the effect started last, its own click, is cut";
  EXPECT_EQ(game().childAs<Clip>("soundbtn").currentFrame(), 2);
  EXPECT_TRUE(game().pausemusic);
  clearSounds();
  // pausemusic is still set, so this call must record nothing; the empty record below covers it
  // and the tap that follows.
  game().playsound("fit");
  tap("soundbtn");
  EXPECT_TRUE(playedSounds().empty()) << "switching on again plays no click";
  EXPECT_FALSE(game().pausemusic);
  game().playsound("fit");
  EXPECT_EQ(playedSounds(), std::vector<std::string>{"fit"});
}

TEST_F(PauseAndSoundTest, AnEffectPlaysOnlyWhenAllFourConditionsHold) {
  struct Case {
    bool shell;
    bool shellEffectsOff;
    bool levelEffectsOff;
    const char* name;
    bool plays;
  };
  // Rows two to five each break one condition: no shell, shell effects off, level effects off, and
  // draw, a name refused even with everything else on.
  const Case cases[] = {
      {true, false, false, "but1", true},  {false, false, false, "but1", false},
      {true, true, false, "but1", false},  {true, false, true, "but1", false},
      {true, false, false, "draw", false}, {true, false, false, "itemcollect", true},
  };
  startNewGame(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.shell ? " hosted" : " alone"));
    // Set for each row, because the row before may have cleared the link to the shell.
    root().theParent = c.shell ? shell_.get() : nullptr;
    shell_->effectsOff = c.shellEffectsOff;
    game().pausemusic = c.levelEffectsOff;
    clearSounds();
    game().playsound(c.name);
    EXPECT_EQ(playedSounds().size(), c.plays ? 1u : 0u);
    if (c.plays) {
      EXPECT_EQ(audio_.calls()[0].name, c.name);
      EXPECT_DOUBLE_EQ(audio_.calls()[0].volume, 0.2);
    }
  }
}

}  // namespace
}  // namespace keyhole::enginetest
