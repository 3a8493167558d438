// The language panel: a choice is stored and shows on the panel's own captions at once, other
// captions follow when their screen comes again; its next and close buttons on the host screen
// leave the level without recording anything.

#include <gtest/gtest.h>

#include "support/ShellFixture.h"

namespace keyhole::shelltest {
namespace {

class LanguageTest : public ShellTest {
 protected:
  int frameOf(const std::string& path) { return clipAt(path)->currentFrame(); }
};

TEST_F(LanguageTest, ChoosingLanguage7StoresItAndShowsItOnTheCaptions) {
  start();
  wait(4500);
  play("tap continue_btn");
  EXPECT_EQ(frameOf("langpanel.bt1"), 2);
  play("tap shell.langpanel.bt7");
  EXPECT_EQ(main().langvar(), 7);
  EXPECT_EQ(stored("park", "langvar"), Value(7));
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(frameOf("langpanel.bt" + std::to_string(n)), n == 7 ? 2 : 1) << n;
  EXPECT_EQ(frameOf("langpanel.selecttxt"), 7);
  EXPECT_EQ(frameOf("langpanel.nexttxt"), 7);
  // Their texts are the caption table's, in Nederlands.
  EXPECT_EQ(clipAt("langpanel.selecttxt")->captionNow(), "Taal: Nederlands");
  EXPECT_EQ(clipAt("langpanel.nexttxt")->captionNow(), "Verder");
  EXPECT_EQ(frameOf("langpanel.title"), 1) << "a caption already shown keeps its language";
  EXPECT_EQ(frameOf("optionPanel.title"), 1);

  // The screen shown again: every caption on it reads the language anew (one of them a frame later).
  play("tap shell.langpanel.nexttxt\ntap backbt\nexpect label shell mainpage1");
  EXPECT_EQ(frameOf("langpanel.title"), 7);
  EXPECT_EQ(frameOf("langpanel.bt7"), 2);
  EXPECT_EQ(frameOf("langpanel.bt1"), 1);
  EXPECT_EQ(frameOf("optionPanel.title"), 7);
  EXPECT_EQ(clipAt("langpanel.title")->captionNow(), "Kies je taal");

  // A new run starts in the stored language.
  stop();
  start();
  wait(4500);
  play("tap continue_btn");
  EXPECT_EQ(main().langvar(), 7);
  EXPECT_EQ(frameOf("langpanel.selecttxt"), 7);
}

TEST_F(LanguageTest, NextOrCloseOnTheHostScreenLeavesTheLevelAndRecordsNothing) {
  for (const char* button : {"nexttxt", "close_bt"}) {
    SCOPED_TRACE(button);
    putBuiltLevel(10);
    start();
    toMap();
    hostLevel(10);
    play("tap testplay\ntap Menu_bt\ntap langmc\nexpect visible langpanel");
    const int index = main().park.Index;
    play(std::string("tap shell.langpanel.") + button + "\nexpect label shell levelpage1");
    EXPECT_FALSE(main().levelHost().attached());
    EXPECT_EQ(main().park.Index, index);
    EXPECT_FALSE(main().park.flevelopen[10]);
    EXPECT_EQ(clipAt("dragger.dragger.S10.checkl")->currentFrame(), 3) << "visited, not finished";
    EXPECT_EQ(stored("escape10", "played"), Value(true)) << "the level's own store keeps what it wrote";
    EXPECT_EQ(clipAt("gamesClose_mc")->currentLabel(), "refresh");
    stop();
  }
}

}  // namespace
}  // namespace keyhole::shelltest
