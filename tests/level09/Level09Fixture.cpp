/*
 * Supplies level 9's scene and definition to the shared test world; frameOf gives 0 for a missing
 * path or a non-clip.
 */
#include "level09/Level09Fixture.h"

#include "levels/level09/Level09Tables.h"

namespace keyhole::level09 {

Level09Test::Level09Test() : LevelTest({"level09", "level9", KEYHOLE_LEVEL09_SCENE, &definition}) {}

int Level09Test::frameOf(const std::string& path) const {
  DisplayObject* o = game().findPath(path);
  Clip* c = o ? o->asClip() : nullptr;
  return c ? c->currentFrame() : 0;
}

}  // namespace keyhole::level09
