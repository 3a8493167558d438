// The wheel lock with indicators (level 5's lock of puzzle 7): each indicator plays from frame 2K
// while the lock is armed, stops on its "ok" label when its wheel reaches its target once the clue
// is found, plays on otherwise; the goal test ignores the indicators and the clue.

#include <gtest/gtest.h>

#include "puzzles/WheelLock.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

class WheelIndicators : public FamilySteps {
 protected:
  Clip& indicator(int k) const { return *clip("wlind.ss" + std::to_string(k)); }
  void stepTo(int k, int frame) {
    while (frameOf("wlind.m" + std::to_string(k)) < frame) tap("wlind.s" + std::to_string(k));
  }
};

TEST_F(WheelIndicators, EachPlaysFromFrameTwoKWhileArmed) {
  start("wlind");
  for (int k = 1; k <= 5; ++k) {
    EXPECT_TRUE(indicator(k).isPlaying()) << k;
    EXPECT_GE(indicator(k).currentFrame(), 2 * k) << k;
  }
}

TEST_F(WheelIndicators, OnTargetWithTheClueStopsOnOkAndAFurtherPressPlaysOn) {
  start("wlind");
  setFlag("obj_taken9");
  revisit("wlind");
  stepTo(2, 9);  // m2's target
  EXPECT_EQ(indicator(2).currentLabel(), "ok2");
  EXPECT_FALSE(indicator(2).isPlaying());
  EXPECT_TRUE(indicator(1).isPlaying()) << "only the pressed wheel's indicator is updated";
  tap("wlind.s2");
  EXPECT_TRUE(indicator(2).isPlaying());
}

// The indicators loop over their first frames only: while one plays, no "ok" light shows, also
// after it has rested on one and its wheel was turned off target again.
TEST_F(WheelIndicators, APlayingIndicatorLoopsWithoutItsOkFrames) {
  start("wlind");
  setFlag("obj_taken9");
  revisit("wlind");
  auto noOkWhilePlaying = [this](const char* when) {
    for (int tick = 0; tick < 30; ++tick) {
      frames(1);
      for (int k = 1; k <= 5; ++k) {
        ASSERT_TRUE(indicator(k).isPlaying()) << when << ", indicator " << k;
        ASSERT_LE(indicator(k).currentFrame(), 10) << when << ", indicator " << k << " after " << tick << " frames";
      }
    }
  };
  noOkWhilePlaying("armed");
  stepTo(5, 4);  // m5's target
  ASSERT_EQ(indicator(5).currentLabel(), "ok5");
  frames(30);
  EXPECT_EQ(indicator(5).currentLabel(), "ok5") << "an ok light rests";
  tap("wlind.s5");  // off target again
  noOkWhilePlaying("turned off target");
}

TEST_F(WheelIndicators, BeforeTheClueNoIndicatorStopsOnOk) {
  start("wlind");
  const std::vector<int> combination = {5, 9, 6, 7, 4};
  for (int k = 1; k <= 5; ++k) {
    stepTo(k, combination[k - 1] - 1);
    tap("wlind.s" + std::to_string(k));
    if (k < 5) {
      EXPECT_TRUE(indicator(k).isPlaying()) << k;
      EXPECT_NE(indicator(k).currentLabel(), "ok" + std::to_string(k));
    }
  }
  EXPECT_TRUE(flag("puzzlesolved7")) << "the goal looks at the wheels alone";
}

TEST_F(WheelIndicators, SolvedUsesUpTheClueOnlyWhenHeld) {
  start("wlind");
  game().asign(9, 9);
  const std::vector<int> combination = {5, 9, 6, 7, 4};
  for (int k = 1; k <= 5; ++k) stepTo(k, combination[k - 1]);
  EXPECT_TRUE(flag("puzzlesolved7"));
  EXPECT_EQ(game().getspace(9), 0);
  wait(300);
  EXPECT_EQ(frameOf("wlind"), 2);
  revisit("wlind");
  EXPECT_EQ(frameOf("wlind"), 2);
}

}  // namespace
}  // namespace keyhole::familytest
