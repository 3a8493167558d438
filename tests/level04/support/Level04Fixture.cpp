/*
 * Hands level 4's names, scene and definition to LevelTest and passes the caller's runtime options
 * on.
 */
#include "level04/support/Level04Fixture.h"

#include "levels/level04/Level04Tables.h"

namespace keyhole::level04 {

Level04Test::Level04Test(testsupport::RuntimeOptions options)
    : LevelTest({"level04", "level4", KEYHOLE_LEVEL04_SCENE, &definition}, options) {}

}  // namespace keyhole::level04
