#include "level02/support/Level02Fixture.h"

#include "levels/level02/Level02Tables.h"
#include "puzzles/LevelPackage.h"

namespace keyhole::level02 {

Level02Test::Level02Test() : LevelTest({"level02", "level2", KEYHOLE_LEVEL02_SCENE, &definition}) {}

void Level02Test::restart() {
  if (root_) dropLevel();
  stores_->open("escape2")->clear();
  spareObject_ = 50;
  startNewGame();
}

void Level02Test::hold(int item, int units) {
  for (int u = 0; u < units; ++u) {
    ASSERT_TRUE(game().clickFunction(item, "obj_taken" + std::to_string(spareObject_++))) << "item " << item;
    wait(550);  // the picture's flight to its slot
  }
}

int Level02Test::frameOf(const std::string& path) const {
  DisplayObject* o = game().findPath(path);
  Clip* c = o ? o->asClip() : nullptr;
  return c ? c->currentFrame() : 0;
}

}  // namespace keyhole::level02
