#pragma once
// Level 10's test world with no shell: the shared level test world (tests/support/LevelTest.h) on
// level 10's definition and scene, with the small reads its tests share. Owned by each level 10 test.

#include <string>

#include "tests/support/DropRows.h"
#include "tests/support/LevelTest.h"

namespace keyhole::level10 {

class Level10Test : public testsupport::LevelTest {
 protected:
  explicit Level10Test(testsupport::RuntimeOptions options = {.playHooks = true});

  // The frame a clip of the view shown stands on (0: none there).
  int frameOf(const std::string& path) const;
  // Whether an instance of the view shown is there and visible.
  bool shown(const std::string& path) const;
  // Runs play-script lines and fails the test with the runner's message when one does not hold.
  void run(const std::string& lines);
  // A new game, ready for the drop-table runner (the store emptied first).
  testsupport::DropWorld world();
};

}  // namespace keyhole::level10
