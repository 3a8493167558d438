/*
 * Passes level 5's names, scene macro and definition address to the shared LevelTest.
 */
#include "level05/Level05Fixture.h"

#include "levels/level05/Level05Tables.h"

namespace keyhole::level05 {

Level05Test::Level05Test() : LevelTest({"level05", "level5", KEYHOLE_LEVEL05_SCENE, &definition}) {}

}  // namespace keyhole::level05
