/*
 * Drives a Scheduler and a Tweens by hand and checks which callbacks ran, in what order and how
 * often. No real time passes: a test moves the clock with setNow, then runDue runs the scheduler's
 * callbacks and update brings the tweens to that same clock. Further tests end a bound object or
 * cancel a domain and check that the registrations end with it.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/Domain.h"
#include "platform/display/DisplayObject.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"

namespace keyhole {
namespace {

// Advances the clock tick by tick, as the frame loop does.
void runFor(Scheduler& s, double ms) {
  const double end = s.now() + ms;
  // The last step is cut to the time left, so the clock stops exactly on end and a callback due at
  // that instant still runs. With ms at 0 nothing runs, not even what is already due.
  while (s.now() < end) {
    s.setNow(std::min(end, s.now() + s.frameMs()));
    s.runDue();
  }
}

TEST(Scheduler, DelaysRunInTimeOrderThenInOrderOfRegistration) {
  Scheduler s;
  std::string order;
  s.delay(300, [&] { order += "c"; });
  s.delay(100, [&] { order += "a"; });
  // Due at the same time as "a", so only the order of registration can decide between them.
  s.delay(100, [&] { order += "b"; });
  s.delay(1000, [&] { order += "late"; });
  runFor(s, 500);
  EXPECT_EQ(order, "abc");
}

TEST(Scheduler, ZeroDelaySetByACallbackRunsInTheSameTick) {
  Scheduler s;
  std::vector<std::string> seen;
  s.delay(0, [&] {
    seen.push_back("first");
    s.delay(0, [&] { seen.push_back("second"); });
  });
  s.runDue();  // no time passes: both run
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST(Scheduler, BoundDelayIsDroppedWhenItsObjectIsDestroyedButAFreeOneRuns) {
  Scheduler s;
  auto clip = std::make_shared<DisplayObject>();
  int bound = 0, free = 0;
  s.delay(200, clip, [&] { ++bound; });
  s.delay(200, [&] { ++free; });
  // The local clip still holds the object, so the drop follows from this mark and not from the
  // memory being freed.
  clip->markDestroyed();
  runFor(s, 300);
  EXPECT_EQ(bound, 0);
  EXPECT_EQ(free, 1);
}

TEST(Scheduler, RepeatingTimerFiresEveryIntervalUntilCancelledFromInside) {
  Scheduler s;
  int n = 0;
  Scheduler::Id id = 0;
  id = s.every(1000, [&] {
    // id is captured by reference because its value exists only once every has returned; the first
    // run comes later, from runFor.
    if (++n == 3) s.cancel(id);
  });
  runFor(s, 10000);
  EXPECT_EQ(n, 3);
  EXPECT_FALSE(s.pending(id));
}

// One long frame (the clock jumps far past several intervals) runs a repeating timer once, and the
// next run is an interval after that frame: a stall must not add many seconds to a level's timer.
TEST(Scheduler, ARepeatingTimerRunsOnceAfterALongFrameAndGoesOnAnIntervalLater) {
  Scheduler s;
  std::vector<double> runs;
  s.every(100, [&] { runs.push_back(s.now()); });
  struct Step {
    double to;
    std::vector<double> runs;
  };
  // The jump from 0 to 1000 spans ten intervals but gives one run. The next is due at 1000 + 100,
  // so 1099 adds nothing and 1100 does.
  const Step steps[] = {
      {1000, {1000}},
      {1099, {1000}},
      {1100, {1000, 1100}},
      {1200, {1000, 1100, 1200}},
  };
  for (const Step& step : steps) {
    s.setNow(step.to);
    s.runDue();
    EXPECT_EQ(runs, step.runs) << "at " << step.to;
  }
}

TEST(Scheduler, CancellingADomainStopsItsDelaysTimersAndTweens) {
  Scheduler s;
  Tweens tweens(s);
  auto box = std::make_shared<DisplayObject>();
  DomainId pkg = domain::create("test package");
  int fired = 0;
  bool completed = false;
  {
    DomainScope scope(pkg);
    s.delay(100, [&] { ++fired; });
    s.every(100, [&] { ++fired; });
    tweens.to(box, TweenProperty::X, 100, 500, Ease::Linear, [&] { completed = true; });
  }
  int appFired = 0;
  s.delay(100, [&] { ++appFired; });
  domain::cancel(pkg);
  runFor(s, 1000);
  // runFor drives only the scheduler. This update, at 1000 ms and past the tween's 500 ms, would
  // complete a tween that had survived.
  tweens.update();
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens.count(), 0u);
  EXPECT_EQ(appFired, 1);
  // Registrations in a cancelled domain are refused.
  DomainScope scope(pkg);
  // A refused registration returns 0 as its id.
  EXPECT_EQ(s.delay(10, [&] { ++fired; }), 0u);
}

TEST(Tweens, ZeroLengthTweenSetsTheEndAndCompletesOnce) {
  Scheduler s;
  Tweens tweens(s);
  auto box = std::make_shared<DisplayObject>();
  int completions = 0;
  tweens.to(box, TweenProperty::Alpha, 0.25, 0, Ease::Linear, [&] { ++completions; });
  tweens.update();
  tweens.update();
  EXPECT_DOUBLE_EQ(box->alpha, 0.25);
  EXPECT_EQ(completions, 1);
}

TEST(Tweens, ASecondTweenOnThePropertyReplacesTheFirst) {
  Scheduler s;
  Tweens tweens(s);
  auto box = std::make_shared<DisplayObject>();
  bool firstDone = false, secondDone = false;
  tweens.to(box, TweenProperty::X, 760, 500, Ease::Linear, [&] { firstDone = true; });
  s.setNow(250);
  // Half of the 500 ms has passed, so the linear tween from 0 to 760 stands at 380.
  tweens.update();
  EXPECT_DOUBLE_EQ(box->x, 380);
  tweens.to(box, TweenProperty::X, 0, 500, Ease::Linear, [&] { secondDone = true; });
  tweens.to(box, TweenProperty::Y, 10, 100);  // another property runs alongside
  // The second X tween runs from 250 to 750 and the Y tween from 250 to 350, so one update at 1000
  // ends both.
  s.setNow(1000);
  tweens.update();
  EXPECT_FALSE(firstDone);
  EXPECT_TRUE(secondDone);
  EXPECT_DOUBLE_EQ(box->x, 0);
  EXPECT_DOUBLE_EQ(box->y, 10);
}

TEST(Tweens, EasingsStartAtZeroAndEndAtOne) {
  for (Ease e : {Ease::Linear, Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut, Ease::CubicInOut, Ease::BackOut,
                 Ease::ElasticOut, Ease::BounceOut, Ease::BounceInOut}) {
    EXPECT_DOUBLE_EQ(applyEase(e, 0), 0);
    EXPECT_DOUBLE_EQ(applyEase(e, 1), 1);
  }
  // 1 - (1 - 0.5)² = 0.75, where linear would give 0.5.
  EXPECT_DOUBLE_EQ(applyEase(kDefaultEase, 0.5), 0.75);  // ease-out quad
}

}  // namespace
}  // namespace keyhole
