#include "level08/Level08Fixture.h"

#include "levels/level08/Level08Tables.h"

namespace keyhole::level08 {

Level08Test::Level08Test() : LevelTest({"level08", "level8", KEYHOLE_LEVEL08_SCENE, &definition}) {}

}  // namespace keyhole::level08
