// PressCountLock on the locks levels 4, 6, 8 and 10 place: runs in any order, the resets of an
// interrupted run and of an extra press, the prerequisite, the items used up, the meter, the lid.

#include <gtest/gtest.h>

#include "puzzles/PressCountLock.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

// Plays the press-count locks through taps and compares their counters, flags, meter and frames.
// Counters start at 1, so a button with target 5 is finished after four presses. A press that
// interrupts an unfinished run resets all counters and then counts itself; an extra press on a
// finished button resets them and counts for nothing. The lock opens once all counters are at
// their targets and its prerequisites are met. Tests that need those prerequisites set them and
// enter the view again before pressing.
class PressCount : public FamilySteps {
 protected:
  PressCountLock& lock(const std::string& view) const { return *puzzle<PressCountLock>(view); }
  void pressAll(const std::string& view, const std::vector<int>& buttons) {
    for (int b : buttons) tap(view + ".s" + std::to_string(b));
  }
  std::vector<int> counters(const std::string& view) const {
    std::vector<int> c;
    for (int k = 1; k <= lock(view).buttons(); ++k) c.push_back(lock(view).counter(k));
    return c;
  }
};

struct Run {
  const char* name;
  std::vector<int> presses;
  std::vector<int> counters;  // a1 .. a<K> afterwards
  bool opens;
};

// The parameter pairs a view with one run, so the same body serves several locks.
class PressCountRuns : public PressCount, public ::testing::WithParamInterface<std::pair<std::string, Run>> {};

TEST_P(PressCountRuns, CountersAfterThePresses) {
  const auto& [view, run] = GetParam();
  start(view);
  meetPrerequisites(view);
  revisit(view);
  openLid(view);
  pressAll(view, run.presses);
  EXPECT_EQ(counters(view), run.counters) << run.name;
  EXPECT_EQ(flag(flagOf(view)), run.opens) << run.name;
  // Presses that cause a reset sound as well, so the count equals the taps on the buttons,
  // whatever they did to the counters.
  EXPECT_EQ(presses(), static_cast<int>(run.presses.size())) << "every press plays but2";
}

// The opening runs show the targets: pcl4 has 5, 3, 4 and 4, which takes 4 + 2 + 3 + 3 = 12
// presses. In pcl6, the run 1, 1, 2, 1 resets twice, and only the last press still counts, giving
// 2 and 1.
INSTANTIATE_TEST_SUITE_P(
    Levels, PressCountRuns,
    ::testing::Values(
        std::make_pair("pcl4",
                       Run{"the level's order opens", {2, 2, 4, 4, 4, 1, 1, 1, 1, 3, 3, 3}, {5, 3, 4, 4}, true}),
        std::make_pair("pcl4", Run{"an interrupted run resets, then counts", {1, 1, 2}, {1, 2, 1, 1}, false}),
        std::make_pair("pcl4", Run{"a fifth press on s1 counts for nothing", {1, 1, 1, 1, 1}, {1, 1, 1, 1}, false}),
        std::make_pair("pcl4", Run{"finished runs stay while others start", {2, 2, 3, 3, 3}, {1, 3, 4, 1}, false}),
        std::make_pair("pcl6", Run{"s2 first", {2, 2, 2, 2, 2, 1, 1, 1}, {4, 6}, true}),
        std::make_pair("pcl6", Run{"s1 first", {1, 1, 1, 2, 2, 2, 2, 2}, {4, 6}, true}),
        std::make_pair("pcl6", Run{"each interrupted run resets", {1, 1, 2, 1}, {2, 1}, false}),
        std::make_pair("pcl10", Run{"the level's order opens", {3, 1, 1, 4, 4, 4, 4, 2, 2, 2}, {3, 4, 2, 5}, true}),
        std::make_pair("pcl10", Run{"a second s3 resets everything", {3, 3}, {1, 1, 1, 1}, false})),
    [](const auto& info) { return info.param.first + "_" + std::to_string(info.index); });

TEST_F(PressCount, Level4SuccessUsesItsItemAndReveals) {
  start("pcl4");
  meetPrerequisites("pcl4");
  revisit("pcl4");
  ASSERT_EQ(game().getspace(1), 1);
  openLid("pcl4");
  pressAll("pcl4", {2, 2, 4, 4, 4, 1, 1, 1, 1, 3, 3, 3});
  EXPECT_TRUE(flag("puzzlesolved7"));
  EXPECT_EQ(stored("puzzlesolved7"), Value(true));
  EXPECT_EQ(game().getspace(1), 0) << "item 1 leaves the inventory";
  // Checked before the reveal: the flag, the used item, the input block and the removed listener
  // all come with the last press, not with the animation.
  EXPECT_FALSE(inputOn());
  EXPECT_FALSE(at("pcl4.s1")->hasListener(PointerKind::Click, "clickFun11"));
  waitForReveal("pcl4");
  EXPECT_EQ(frameOf("pcl4"), 7);
  EXPECT_TRUE(inputOn());
}

TEST_F(PressCount, AllFinishedWithoutThePrerequisiteStaysShutAndTheNextPressResets) {
  start("pcl4");
  openLid("pcl4");
  pressAll("pcl4", {2, 2, 4, 4, 4, 1, 1, 1, 1, 3, 3, 3});
  EXPECT_FALSE(flag("puzzlesolved7"));
  EXPECT_EQ(counters("pcl4"), (std::vector<int>{5, 3, 4, 4}));
  // s2 already stands at its target of 3, so this is an extra press and resets the lock.
  tap("pcl4.s2");
  EXPECT_EQ(counters("pcl4"), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(PressCount, LeavingClosesTheLidAndPutsEveryCounterBack) {
  start("pcl4");
  openLid("pcl4");
  // Leaves s2 finished and s1 under way, so both kinds of progress must be gone after the revisit.
  pressAll("pcl4", {2, 2, 1});
  revisit("pcl4");
  EXPECT_EQ(frameOf("pcl4"), 1) << "the lid shows closed again";
  openLid("pcl4");
  EXPECT_EQ(counters("pcl4"), (std::vector<int>{1, 1, 1, 1}));
}

// The meter's frame is 1 plus the presses counted since the last reset. Two presses on s1 give
// frame 3; the interrupting s2 drops it to 1 and then counts, giving 2.
TEST_F(PressCount, MeterMovesPerCountedPressAndDropsOnEachReset) {
  start("pcl8");
  meetPrerequisites("pcl8");
  revisit("pcl8");
  pressAll("pcl8", {1, 1});
  EXPECT_EQ(frameOf("pcl8.m1"), 3);
  tap("pcl8.s2");  // interrupts s1's run: reset, then the first press of s2
  EXPECT_EQ(frameOf("pcl8.m1"), 2);
  tap("pcl8.s2");  // s2 finished (target 3: two presses)
  EXPECT_EQ(frameOf("pcl8.m1"), 3);
  tap("pcl8.s2");  // an extra press on a finished button
  EXPECT_EQ(frameOf("pcl8.m1"), 1);
  // The extra press before this left all counters at 1, so the full run of 3 + 2 + 4 + 5 + 2 = 16
  // presses starts from scratch and ends on frame 17.
  pressAll("pcl8", {1, 1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5});
  EXPECT_EQ(frameOf("pcl8.m1"), 17) << "a full run of 16 presses";
  EXPECT_TRUE(flag("puzzlesolved2"));
  for (int item : {12, 4, 2}) EXPECT_EQ(game().getspace(item), 0) << "item " << item;
}

TEST_F(PressCount, Level10MeterEndsOnFrame11AndTheSolvedLockSkipsItsLid) {
  start("pcl10");
  openLid("pcl10");
  EXPECT_TRUE(flag("open9"));
  // 1 + 2 + 4 + 3 = 10 counted presses, which puts the meter on frame 11.
  pressAll("pcl10", {3, 1, 1, 4, 4, 4, 4, 2, 2, 2});
  EXPECT_EQ(frameOf("pcl10.m1"), 11);
  EXPECT_TRUE(flag("puzzlesolved5"));
  waitForReveal("pcl10");
  EXPECT_EQ(frameOf("pcl10"), 28);
  // Entering again must lead straight to the solved end, although an unsolved lock would show its
  // closed lid.
  revisit("pcl10");
  EXPECT_EQ(frameOf("pcl10"), 28);
}

}  // namespace
}  // namespace keyhole::familytest
