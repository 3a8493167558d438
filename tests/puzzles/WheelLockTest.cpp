// Level 1's wheel locks and the skip form: fewest presses, prerequisites, overshooting, the
// reveal 200 ms on with input left open, items used up, and the solved end on a later visit.

#include <gtest/gtest.h>

#include "levelstate/Data.h"
#include "puzzles/WheelLock.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

// Turns the wheels of each lock to the frames listed under "combination" and checks the flag, the
// items and the delayed reveal. Two view lists feed the parameterized tests: all level 1 locks,
// and those with prerequisites. The tests at the end name single views for the lid, the detached
// buttons and the skip. A typical run enters the view, sets the prerequisites, opens the lid and
// then presses; the lid has to be opened again after every new entry to an unsolved lock. Unlike
// the tile cyclers, these locks leave input open throughout.
class WheelLockLevel1 : public FamilySteps, public ::testing::WithParamInterface<std::string> {};

std::vector<std::string> level1Locks() {
  std::vector<std::string> views;
  for (const FamilyInstance& in : level1Instances()) {
    if (in.family == "WheelLock") views.push_back(in.view);
  }
  return views;
}

TEST_P(WheelLockLevel1, OpensWithTheFewestPressesAndRevealsWithInputOpen) {
  const std::string view = GetParam();
  const FamilyInstance& in = instance(view);
  start(view);
  meetPrerequisites(view);
  openLid(view);
  int pressed = enterTargets(view, "combination", /*holdLast=*/true);
  EXPECT_FALSE(flag(flagOf(view))) << "solved before its last press";
  // Drops the sounds of the earlier presses, so that the count checked below belongs to the last
  // press alone.
  clearSounds();
  lastTargetPress(view, "combination");
  ++pressed;

  int fewest = 0;
  // Wheels start on frame 1 and move one frame per press, so target t takes t - 1 presses; targets
  // 5, 9, 6 would take 4 + 8 + 5 = 17.
  for (int t : paramsOf(view)["combination"].get<std::vector<int>>()) fewest += t - 1;
  EXPECT_EQ(pressed, fewest);
  EXPECT_EQ(presses(), 1);
  EXPECT_TRUE(flag(flagOf(view)));
  EXPECT_EQ(stored(flagOf(view)), Value(true)) << "flag not written through to the store";
  EXPECT_TRUE(inputOn()) << "a wheel lock never blocks input";
  for (int item : itemsOf(view)) EXPECT_EQ(game().getspace(item), 0) << "item " << item << " not used up";

  // The playing frame is read rather than assumed, because it differs between locks: wl1 plays on
  // frame 2, behind the lid on frame 1.
  const int playing = frameOf(view);
  wait(150);
  EXPECT_EQ(frameOf(view), playing) << "revealed before 200 ms";
  waitForReveal(view);
  EXPECT_EQ(frameOf(view), in.frames);
  EXPECT_TRUE(inputOn());
  for (const std::string& object : in.objects) EXPECT_TRUE(at(view + "." + object)->visible) << object;
}

TEST_P(WheelLockLevel1, OvershotWheelStaysOnItsLastFrameUntilTheViewIsEnteredAgain) {
  const std::string view = GetParam();
  start(view);
  meetPrerequisites(view);
  openLid(view);
  const int wheelFrames = instance(view).partFrames;
  // From frame 1 a wheel needs wheelFrames - 1 presses to reach its end, so this makes four too
  // many. With 10 frames, 9 of the 13 presses move it and the rest must do nothing.
  press(view + ".s1", wheelFrames + 3);  // past the target and past the last frame: no wrap
  EXPECT_EQ(frameOf(view + ".m1"), wheelFrames);
  enterTargets(view, "combination");
  EXPECT_FALSE(flag(flagOf(view)));

  revisit(view);
  openLid(view);
  EXPECT_EQ(frameOf(view + ".m1"), 1) << "a fresh visit starts every wheel on frame 1";
  // Only the wheels and the lid start over on a new visit; the prerequisites met earlier still
  // hold, so the combination now solves.
  enterTargets(view, "combination");
  EXPECT_TRUE(flag(flagOf(view)));
}

// A fixture of its own gives this suite its own parameter list. The tests of the base suite are
// not run again for it.
class WheelLockPrerequisite : public WheelLockLevel1 {};

std::vector<std::string> level1LocksWithPrerequisites() {
  std::vector<std::string> views;
  for (const std::string& view : level1Locks()) {
    // A lock with no such key opens on the combination alone, which would contradict the test that
    // uses this list.
    if (nlohmann::json::parse(instance(view).params).contains("prerequisites")) views.push_back(view);
  }
  return views;
}

TEST_P(WheelLockPrerequisite, RightCombinationWithoutPrerequisiteStaysShutAndTheNextPressSpoilsIt) {
  const std::string view = GetParam();
  start(view);
  const std::vector<std::string> needs = prerequisitesOf(view);
  // With a single prerequisite the loop sets nothing, and that one flag is the one held back.
  for (std::size_t i = 0; i + 1 < needs.size(); ++i) setFlag(needs[i]);  // all but the last
  openLid(view);
  enterTargets(view, "combination");
  EXPECT_FALSE(flag(flagOf(view)));

  setFlag(needs.back());
  tap(view + ".s1");  // the goal is tested only on a press, and this press turns m1 off target
  EXPECT_FALSE(flag(flagOf(view)));
  // Shows that no delayed step solves the lock after the prerequisite has arrived late.
  wait(1000);
  EXPECT_FALSE(flag(flagOf(view)));
}

TEST_P(WheelLockLevel1, ASolvedLockShowsItsSolvedEndAtOnceWithTakenObjectsHidden) {
  const std::string view = GetParam();
  const FamilyInstance& in = instance(view);
  start(view);
  meetPrerequisites(view);
  openLid(view);
  enterTargets(view, "combination");
  visit("main1");  // left within the 200 ms: the lock still counts as solved
  wait(500);
  ASSERT_TRUE(flag(flagOf(view)));
  // substr(6) cuts off the word "object", so "object7" gives the flag "obj_taken7".
  if (!in.objects.empty()) setFlag("obj_taken" + in.objects.front().substr(6));

  visit(view);
  EXPECT_EQ(frameOf(view), in.frames);
  EXPECT_TRUE(inputOn());
  if (!in.objects.empty()) {
    EXPECT_FALSE(at(view + "." + in.objects.front())->visible);
  }
  // Starts at 1 because only the first object was marked as taken. With no objects the loop does
  // not run.
  for (std::size_t i = 1; i < in.objects.size(); ++i) EXPECT_TRUE(at(view + "." + in.objects[i])->visible);
}

INSTANTIATE_TEST_SUITE_P(Level1, WheelLockLevel1, ::testing::ValuesIn(level1Locks()),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Level1, WheelLockPrerequisite, ::testing::ValuesIn(level1LocksWithPrerequisites()),
                         [](const auto& info) { return info.param; });

using WheelLockTest = FamilySteps;

TEST_F(WheelLockTest, ButtonsAreDetachedDuringTheRevealDelay) {
  start("wl11");
  meetPrerequisites("wl11");
  enterTargets("wl11", "combination");
  ASSERT_TRUE(flag("puzzlesolved11"));
  clearSounds();
  const int before = frameOf("wl11.m1");
  // No time has passed since the solve, so the lock still shows its wheels, and only the missing
  // listener can keep m1 where it is.
  tap("wl11.s1");
  EXPECT_EQ(frameOf("wl11.m1"), before);
  EXPECT_EQ(presses(), 0);
}

TEST_F(WheelLockTest, LidOfLockOneLeadsStraightToTheSolvedEndWithBothObjects) {
  start("wl1");
  EXPECT_EQ(frameOf("wl1"), 1);
  tap("wl1.mc");
  EXPECT_TRUE(flag("open10"));
  EXPECT_EQ(stored("open10"), Value(true));
  enterTargets("wl1", "combination");
  // 199 ms must still show the playing frame 2 and 201 ms the end, which pins the delay to 200 ms
  // and leaves no time for frames in between.
  wait(199);
  EXPECT_EQ(frameOf("wl1"), 2);
  wait(2);
  EXPECT_EQ(frameOf("wl1"), 10) << "no reveal animation between the playing frame and the end";

  // An unsolved lock shows its lid closed on every visit, whatever open<N> says.
  start("wl5");
  tap("wl5.mc");
  revisit("wl5");
  EXPECT_EQ(frameOf("wl5"), 1);
}

TEST_F(WheelLockTest, SkipButtonWaitsForItsFlagAndASkipSolvesWithoutBlockingInput) {
  start("wlskip");
  EXPECT_FALSE(at("wlskip.skip")->visible);
  setFlag("Clue25_saw");
  revisit("wlskip");
  ASSERT_TRUE(at("wlskip.skip")->visible);
  tap("wlskip.skip");
  // Asserted because the next tap goes to a button inside this panel.
  ASSERT_TRUE(root().skippanel()->visible);
  tap("skippanel.opt.btnok");
  EXPECT_EQ(shell_->coins, 125);
  EXPECT_TRUE(flag("puzzlesolved25"));
  EXPECT_TRUE(inputOn());
  waitForReveal("wlskip");
  EXPECT_EQ(frameOf("wlskip"), 3);
  // The clip may not exist on the solved frame, so the lookup is tested for null before its
  // visibility is read.
  EXPECT_FALSE(at("wlskip.skip") && at("wlskip.skip")->visible);
}

TEST_F(WheelLockTest, WithoutTheShellPressesAreSilentAndNoSkipShows) {
  start("wlskip", /*hosted=*/false);
  setFlag("Clue25_saw");
  revisit("wlskip");
  EXPECT_FALSE(at("wlskip.skip")->visible);
  clearSounds();
  enterTargets("wlskip", "combination");
  // presses() counts the sounds of presses, not the taps, so it stays at 0 even though the wheels
  // turned and the lock opened.
  EXPECT_EQ(presses(), 0);
  EXPECT_TRUE(flag("puzzlesolved25"));
}

}  // namespace
}  // namespace keyhole::familytest
