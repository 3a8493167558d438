// Level 3's press meters as a player reads them: after each right press the meter says how many
// presses were made of how many the sequence wants, a wrong press brings it back to none, and the
// last press of the keypad (whose meter takes one frame more at the end) still reads all of them.

#include <string>
#include <vector>

#include "level03/support/Level03Fixture.h"
#include "platform/display/Look.h"

namespace keyhole::level03 {
namespace {

struct MeterCase {
  const char* view;
  std::vector<std::string> flags;
  const char* meter;
  const char* prefix;  // the tap parts' path, up to their numbers
  std::vector<int> presses;
  int wrongAfterTwo;  // a press that breaks the sequence after its first two presses
};

const std::vector<MeterCase>& meterCases() {
  static const std::vector<MeterCase> cases{
      {"zoom11", {"obj_taken9"}, "keypad.m1", "keypad.s", {1, 2, 3, 4, 5, 6, 7, 8}, 12},
      {"zoom25", {}, "seq.m1", "seq.s", {1, 2, 1, 2, 2, 1, 2, 1}, 2},
      {"zoom23",
       {"obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9", "obj_taken31"},
       "zm6.m1",
       "zm6.v",
       {1, 3, 4, 2, 2, 1, 4},
       1},
  };
  return cases;
}

class Level03Meters : public Level03Test {
 protected:
  std::string reading(const std::string& meter) const {
    Clip* m = part(meter);
    if (!m || !m->look()) return "(no meter)";
    return m->look()->captionAt(m->currentFrame());
  }
  static std::string pressed(int made, int wanted) {
    return std::to_string(made) + " of " + std::to_string(wanted) + " pressed";
  }
  void press(const MeterCase& c, int n) { run("tap " + std::string(c.prefix) + std::to_string(n)); }
};

TEST_F(Level03Meters, AMeterReadsThePressesMadeOfThoseWanted) {
  for (const MeterCase& c : meterCases()) {
    SCOPED_TRACE(c.view);
    const int wanted = static_cast<int>(c.presses.size());
    newGameOn(c.view, c.flags);
    if (HasFatalFailure()) return;
    EXPECT_EQ(reading(c.meter), pressed(0, wanted));
    press(c, c.presses[0]);
    press(c, c.presses[1]);
    EXPECT_EQ(reading(c.meter), pressed(2, wanted));
    press(c, c.wrongAfterTwo);
    EXPECT_EQ(reading(c.meter), pressed(0, wanted)) << "a wrong press starts the count again";
    for (int made = 1; made <= wanted; ++made) {
      press(c, c.presses[made - 1]);
      EXPECT_EQ(reading(c.meter), pressed(made, wanted)) << "after press " << made;
    }
  }
}

}  // namespace
}  // namespace keyhole::level03
