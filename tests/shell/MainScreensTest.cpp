// Start-up and the roads between the shell's screens: the splash's continue button, the language
// panel's way to the map and the map's way back, the defaults a fresh install starts with, and the
// --level start.

#include <gtest/gtest.h>

#include "support/ShellFixture.h"

namespace keyhole::shelltest {
namespace {

// Each case drives the shell through the shared fixture and reads the result from the live screen,
// the saved park store or the log.
class MainScreensTest : public ShellTest {};

TEST_F(MainScreensTest, ContinueShowsOnlyOnceTheIntroReachesFrame101) {
  start();
  EXPECT_EQ(main().currentFrame(), 1);
  EXPECT_FALSE(shown("continue_btn"));
  EXPECT_FALSE(shown("netcheck"));
  // The intro starts on frame 1 and moves one frame a tick, so 99 ticks reach frame 100, the last
  // one without the button.
  tick(99);  // the intro is on frame 100
  EXPECT_EQ(clipAt("IntroAnim")->currentFrame(), 100);
  EXPECT_FALSE(shown("continue_btn"));
  tick(1);
  EXPECT_EQ(clipAt("IntroAnim")->currentFrame(), 101);
  EXPECT_TRUE(shown("continue_btn"));
  // A clip still running would be well past 101 after 30 more ticks.
  tick(30);
  EXPECT_EQ(clipAt("IntroAnim")->currentFrame(), 101) << "the intro stops where it shows the button";
  play("tap continue_btn");
  EXPECT_EQ(main().currentFrame(), 2);
  EXPECT_EQ(main().currentLabel(), "mainpage1");
  EXPECT_TRUE(shown("langpanel"));
}

TEST_F(MainScreensTest, TheLanguagePanelLeadsToTheMapAndTheMapBackToTheMainPage) {
  // Both buttons must lead to the same place, and each gets its own start and stop so that the
  // second pass begins at the splash again.
  for (const char* button : {"nexttxt", "close_bt"}) {
    SCOPED_TRACE(button);
    start();
    wait(4500);
    play(std::string("tap continue_btn\ntap shell.langpanel.") + button);
    EXPECT_EQ(main().currentLabel(), "levelpage1");
    play("tap backbt\nexpect label shell mainpage1\nexpect visible langpanel");
    stop();
  }
}

TEST_F(MainScreensTest, AFreshInstallStartsWithTheDefaultsAndSavesThemOnTheMap) {
  start();
  toMap();
  EXPECT_EQ(stored("park", "coinPoint"), Value(150));
  EXPECT_EQ(stored("park", "hintPoint"), Value(0));
  EXPECT_EQ(stored("park", "Index"), Value(1));
  EXPECT_EQ(stored("park", "langvar"), Value(1));
  play("expect coins 150");
  EXPECT_EQ(text("totalcoins"), "150");
  // Frame 2 marks a level that is open but neither visited nor finished. Slots 2 to 82 show it
  // although Index is 1, because their own open flags are set by default.
  for (int n = 1; n <= 82; ++n) {
    EXPECT_EQ(clipAt("dragger.dragger.S" + std::to_string(n) + ".checkl")->currentFrame(), 2) << n;
  }
  // Group B is written by the first slot tap, with every level open and none visited or finished.
  play("tap S3");
  for (int n = 1; n <= 82; ++n) {
    const std::string k = std::to_string(n);
    EXPECT_EQ(stored("park", "levelopen_" + k), Value(true)) << n;
    EXPECT_EQ(stored("park", "flevelopen_" + k), Value(false)) << n;
    // Only the tapped slot counts as visited, so the flag is true for 3 and false for the other
    // 81.
    EXPECT_EQ(stored("park", "wlevelopen_" + k), Value(n == 3)) << n;
  }
}

TEST_F(MainScreensTest, ADamagedParkKeepsDefaultsOnlyWhereAValueIsMissingOrInvalid) {
  // Good and bad values are mixed on purpose: 99, 0.5 and "yes" must fall back to their defaults
  // one by one, while 12, 4 and true survive beside them.
  ShellOptions o;
  o.park = {{"coinPoint", 12}, {"langvar", 99},         {"Index", 0.5},
            {"hintPoint", 4},  {"flevelopen_2", "yes"}, {"wlevelopen_2", true}};
  start(o);
  EXPECT_EQ(main().coinPoint(), 12);
  EXPECT_EQ(main().langvar(), 1);
  EXPECT_EQ(main().park.Index, 1);
  EXPECT_EQ(main().hintPoint(), 4);
  EXPECT_FALSE(main().park.flevelopen[2]);
  EXPECT_TRUE(main().park.wlevelopen[2]);
  EXPECT_GE(logCount("park: langvar"), 1);
}

TEST_F(MainScreensTest, StartingOnALevelGoesStraightToItsHostScreen) {
  putBuiltLevel(10);
  ShellOptions o;
  o.startLevel = 10;
  start(o);
  EXPECT_EQ(main().currentLabel(), "game");
  EXPECT_EQ(main().lev, 10);
  // The label changes to game before the level is attached, so the test ticks until it is; the
  // script below needs the level's own start label.
  ASSERT_TRUE(tickUntil([this] { return main().levelHost().attached(); }));
  play("expect label start");
}

TEST_F(MainScreensTest, AStartLevelOutsideTheMapStartsNormally) {
  ShellOptions o;
  // One above 82, the highest level with saved flags: the shell logs the refusal once and stays on
  // the splash, frame 1.
  o.startLevel = 83;
  start(o);
  EXPECT_EQ(main().currentFrame(), 1);
  EXPECT_EQ(logCount("--level 83"), 1);
}

}  // namespace
}  // namespace keyhole::shelltest
