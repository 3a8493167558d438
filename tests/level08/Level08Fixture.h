#pragma once
// Level 8's test world with no shell: the shared level test world (tests/support/LevelTest.h) on
// level 8's definition and scene, with a drop-row world of new games and the frame of a part by
// its dotted path. Owned by each level 8 test.

#include <string>

#include "tests/support/DropRows.h"
#include "tests/support/LevelTest.h"

namespace keyhole::level08 {

class Level08Test : public testsupport::LevelTest {
 protected:
  Level08Test();

  // The frame a part of the game clip shows (0 when it is not there).
  int frameOf(const std::string& path) const;
  // Rows each in a new game (the saved one cleared first), a view entered afresh.
  testsupport::DropWorld world();
  // A new game with `flags` set, then a fresh visit of `view`.
  void newGameOn(const std::string& view, const std::vector<std::string>& flags = {});
};

}  // namespace keyhole::level08
