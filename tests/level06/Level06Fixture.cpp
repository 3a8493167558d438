/*
 * Passes level 6's two names, scene and definition to the shared base.
 */
#include "level06/Level06Fixture.h"

#include "levels/level06/Level06Tables.h"

namespace keyhole::level06 {

Level06Test::Level06Test() : LevelTest({"level06", "level6", KEYHOLE_LEVEL06_SCENE, &definition}) {}

}  // namespace keyhole::level06
