// Plays level 10 through the host screen and leaves it to the map, two hundred times, the way a
// player comes and goes: each visit starts everything the test level arms on "play" (a timer, a
// delay, a tween, a sound, stage listeners). After each leave nothing of the level may run, and
// at the end nothing of it may be mapped or open, and resident memory must have settled. Leaks are
// reported by LeakSanitizer in the sanitized build, where the growth figure is only printed.

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "platform/tween/Tweens.h"
#include "support/ShellFixture.h"
#include "tests/platform/support/PackageTestSupport.h"

namespace keyhole::shelltest {
namespace {

class HostSoakTest : public ShellTest {
 protected:
  int levelLines(const char* what) const { return logCount(std::string("hostpkg 10: ") + what); }
};

TEST_F(HostSoakTest, TwoHundredVisitsLeaveNothingRunningAndMemorySettles) {
  constexpr int kVisits = 200;
  constexpr int kSettled = 20;
  putBuiltLevel(10);
  start();
  toMap();
  const int mappingsBefore = test::packageMappings();
  const int fdsBefore = test::openDescriptors();
  long residentAtSettled = 0;
  long residentAtEnd = 0;

  for (int visit = 1; visit <= kVisits; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    log_.clear();
    hostLevel(10);
    play("tap testplay\nwait 1100\ntap shell.walk_bt.walk_bt");
    ASSERT_EQ(levelLines("root 1"), 1) << "a visit did not get a fresh load";
    ASSERT_EQ(levelLines("timer"), 1);
    ASSERT_GE(levelLines("stage click"), 1);
    ASSERT_FALSE(audio_.sounding().empty());

    main().levelHost().levelSelectfun();
    tick();
    ASSERT_EQ(main().currentLabel(), "levelpage1");
    log_.clear();
    // Past the level's delay (5 s) and the end of its tween (8 s from "play"), then a click on the
    // map's background, which bubbles to the stage.
    wait(7500);
    loop_->queuePointerDown(400, 470);
    loop_->queuePointerUp(400, 470);
    tick();
    ASSERT_EQ(main().currentLabel(), "levelpage1");
    for (const char* what : {"timer", "delay", "tween", "enter frame", "stage click"}) {
      ASSERT_EQ(levelLines(what), 0) << what << " ran after the level was left";
    }
    ASSERT_EQ(logCount("still referenced"), 0) << "the host kept the level's root";
    ASSERT_TRUE(audio_.sounding().empty());
    ASSERT_EQ(tweens_->count(), 0u);
    ASSERT_EQ(test::packageMappings(), mappingsBefore) << "the level stayed mapped";
    audio_.clearCalls();

    if (visit == kSettled) residentAtSettled = test::residentBytes();
    if (visit == kVisits) residentAtEnd = test::residentBytes();
  }

  EXPECT_EQ(test::openDescriptors(), fdsBefore) << "a memory file stayed open";
  test::expectResidentSettled("host soak", kSettled, residentAtSettled, kVisits, residentAtEnd);
}

}  // namespace
}  // namespace keyhole::shelltest
