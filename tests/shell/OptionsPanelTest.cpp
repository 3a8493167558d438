// The options panel's switches (each acts only while its picture agrees with its field), the help
// page, and the music through a hosted level: a second after the attach, paused and resumed, and
// switched off in the panel.

#include <gtest/gtest.h>

#include "shell/OptionsPanel.h"
#include "support/ShellFixture.h"

namespace keyhole::shelltest {
namespace {

using shell::OptionsPanel;

class OptionsPanelTest : public ShellTest {
 protected:
  Clip* picture(const char* name) { return clipAt(std::string("optionPanel.") + name); }
  bool stoppedAll() const {
    for (const auto& call : audio_.calls()) {
      if (call.op == AudioCall::Op::StopAll) return true;
    }
    return false;
  }
};

TEST_F(OptionsPanelTest, ASwitchActsOnlyWhenItsPictureAgreesWithItsField) {
  struct Case {
    bool music;  // the music switch, else the effects switch
    int frame;   // the picture before the tap
    bool off;    // the field before the tap
    bool acts;
  };
  const Case cases[] = {
      {true, 1, false, true},  {true, 2, true, true},  {true, 1, true, false},  {true, 2, false, false},
      {false, 1, false, true}, {false, 2, true, true}, {false, 1, true, false}, {false, 2, false, false},
  };
  start();
  wait(4500);
  play("tap continue_btn\ntap shell.menubtn.mc\nexpect visible optionPanel");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.music ? "music" : "effects") + " picture " + std::to_string(c.frame) +
                 (c.off ? " field off" : " field on"));
    const char* name = c.music ? "mute_mc" : "sound_mc";
    bool& field = c.music ? main().muteVar : main().soundfxOff;
    picture(name)->gotoAndStop(c.frame);
    field = c.off;
    audio_.stopAll();
    audio_.clearCalls();
    play(std::string("tap ") + name);
    EXPECT_EQ(field, c.acts ? !c.off : c.off);
    EXPECT_EQ(picture(name)->currentFrame(), c.acts ? 3 - c.frame : c.frame);
    if (c.music) {
      // Switched off: the music and everything else fall silent; back on: the music starts here.
      EXPECT_EQ(audio_.musicPlaying(), c.acts && c.off);
      EXPECT_EQ(stoppedAll(), c.acts && !c.off);
    } else {
      EXPECT_TRUE(audio_.calls().empty()) << "the effects switch has no sound of the shell to act on";
    }
  }
  // The music switched on on a title page plays until the next screen that stops all.
  main().muteVar = true;
  picture("mute_mc")->gotoAndStop(2);
  play("tap mute_mc");
  ASSERT_TRUE(audio_.musicPlaying());
  play("tap shell.optionPanel.closebt\nexpect hidden optionPanel\ntap shell.langpanel.nexttxt");
  EXPECT_FALSE(audio_.musicPlaying());
}

TEST_F(OptionsPanelTest, TheHelpPageComesAndGoesAndTheSwitchesKeepTheirPictures) {
  start();
  wait(4500);
  play("tap continue_btn\ntap shell.menubtn.mc\ntap sound_mc\ntap help_bt");
  EXPECT_EQ(clipAt("optionPanel")->currentFrame(), 2);
  EXPECT_TRUE(shown("optionPanel.helppage"));
  play("tap help_bt1");
  EXPECT_EQ(clipAt("optionPanel")->currentFrame(), 1);
  EXPECT_EQ(picture("sound_mc")->currentFrame(), 2);
  play("tap sound_mc");
  EXPECT_FALSE(main().soundfxOff);
  play("tap langmc\nexpect visible langpanel");
}

TEST_F(OptionsPanelTest, TheMusicFollowsTheAttachThePauseLayerAndTheSwitch) {
  putBuiltLevel(10);
  start();
  toMap();
  main().soundfxOff = true;
  hostLevel(10);
  EXPECT_FALSE(audio_.musicPlaying());
  wait(900);
  EXPECT_FALSE(audio_.musicPlaying()) << "not before a second after the attach";
  wait(200);
  ASSERT_TRUE(audio_.musicPlaying());
  EXPECT_EQ(picture("sound_mc")->currentFrame(), 2) << "the effects picture follows the field";

  play("tap testplay\ntap testpause");
  EXPECT_FALSE(audio_.musicPlaying());
  play("tap testpause");
  EXPECT_TRUE(audio_.musicPlaying());

  // Switched off in the options panel: the pause layer no longer touches the music.
  play("tap Menu_bt\ntap mute_mc\ntap shell.optionPanel.closebt");
  ASSERT_TRUE(main().muteVar);
  EXPECT_FALSE(audio_.musicPlaying());
  const int starts = musicStarts();
  play("tap testpause\ntap testpause");
  EXPECT_FALSE(audio_.musicPlaying());
  EXPECT_EQ(musicStarts(), starts);
  play("tap Menu_bt\ntap mute_mc");
  EXPECT_TRUE(audio_.musicPlaying());
}

TEST_F(OptionsPanelTest, TheEarnButtonOnTheHostScreenPutsTheOptionsAway) {
  putBuiltLevel(10);
  start();
  toMap();
  hostLevel(10);
  play("tap testplay\ntap shell.menu_mc.mc\nexpect visible optionPanel\ntap shell.optionPanel.earn_bt");
  EXPECT_FALSE(shown("optionPanel"));
  EXPECT_TRUE(shown("purchasepanel"));
}

}  // namespace
}  // namespace keyhole::shelltest
