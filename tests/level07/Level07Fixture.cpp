#include "level07/Level07Fixture.h"

#include "levels/level07/Level07Tables.h"

namespace keyhole::level07 {

Level07Test::Level07Test() : LevelTest({"level07", "level7", KEYHOLE_LEVEL07_SCENE, &definition}) {}

}  // namespace keyhole::level07
