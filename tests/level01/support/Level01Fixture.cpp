/*
 * Ties the shared level test world to level 1's names, scene and definition.
 */
#include "level01/support/Level01Fixture.h"

#include "levels/level01/Level01Tables.h"

namespace keyhole::level01 {

Level01Test::Level01Test() : LevelTest({"level01", "level1", KEYHOLE_LEVEL01_SCENE, &definition}) {}

}  // namespace keyhole::level01
