#include "level10/Level10Fixture.h"

#include "levels/level10/Level10Tables.h"

namespace keyhole::level10 {

Level10Test::Level10Test(testsupport::RuntimeOptions options)
    : LevelTest({"level10", "level10", KEYHOLE_LEVEL10_SCENE, &definition}, options) {}

}  // namespace keyhole::level10
