/*
 * Sets up level 2's test world and fills its inventory, giving each unit held a fresh spare object
 * number.
 */
#include "level02/support/Level02Fixture.h"

#include "levels/level02/Level02Tables.h"

namespace keyhole::level02 {

Level02Test::Level02Test() : LevelTest({"level02", "level2", KEYHOLE_LEVEL02_SCENE, &definition}) {}

void Level02Test::restart() {
  spareObject_ = 50;
  newGame();
}

void Level02Test::hold(int item, int units) {
  for (int u = 0; u < units; ++u) {
    pickUp(item, spareObject_++);
    // A fatal failure inside pickUp ends that call alone, so the loop has to stop itself.
    if (HasFatalFailure()) return;
  }
}

}  // namespace keyhole::level02
