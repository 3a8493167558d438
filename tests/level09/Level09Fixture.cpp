#include "level09/Level09Fixture.h"

#include "levels/level09/Level09Tables.h"

namespace keyhole::level09 {

Level09Test::Level09Test() : LevelTest({"level09", "level9", KEYHOLE_LEVEL09_SCENE, &definition}) {}

}  // namespace keyhole::level09
