#pragma once
// Level 2's test world with no shell: the shared level test world (tests/support/LevelTest.h) on
// level 2's definition and scene, with new games that count spare objects from 50 again. Owned by
// each level 2 test.

#include <string>

#include "tests/support/LevelTest.h"

namespace keyhole::level02 {

using testsupport::readFile;
using testsupport::readScene;

class Level02Test : public testsupport::LevelTest {
 protected:
  Level02Test();

  // A new game from the title (the store cleared first), with nothing held.
  void restart();
  // Item `item` picked up `units` times, as taps on objects no view places would give it.
  void hold(int item, int units = 1);

 private:
  int spareObject_ = 50;  // obj_taken50 on: objects no view of level 2 places
};

}  // namespace keyhole::level02
