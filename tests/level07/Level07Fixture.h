#pragma once
// Level 7's test world with no shell: the shared level test world (tests/support/LevelTest.h) on
// level 7's definition and scene, with a few lookups its tests share. Owned by each level 7 test.

#include <string>

#include "engine/GameClip.h"
#include "engine/InventorySlot.h"
#include "platform/display/Clip.h"
#include "platform/store/Value.h"
#include "tests/support/LevelTest.h"

namespace keyhole::level07 {

class Level07Test : public testsupport::LevelTest {
 protected:
  Level07Test();

  // A new game (the store emptied first, so nothing is continued), on its first view.
  GameClip& newGame();
  // Play-script lines run on the level; a failing line fails the test.
  void run(const std::string& lines);
  Clip* part(const std::string& path) const;
  int frameOf(const std::string& path) const;
  InventorySlot& slot(int n) const;
  // What the level's store holds under `key` (null when absent).
  Value stored(const std::string& key) const;
  // Item `item` picked up as a tap on object `object` would, flight included.
  void pickUp(int item, int object);
};

}  // namespace keyhole::level07
