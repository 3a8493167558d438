/*
 * Passes level 3's names, scene macro and definition address to the shared LevelTest.
 */
#include "level03/support/Level03Fixture.h"

#include "levels/level03/Level03Tables.h"

namespace keyhole::level03 {

Level03Test::Level03Test() : LevelTest({"level03", "level3", KEYHOLE_LEVEL03_SCENE, &definition}) {}

}  // namespace keyhole::level03
