#include "level02/support/Level02Fixture.h"

#include "levels/level02/Level02Tables.h"
#include "puzzles/LevelPackage.h"

namespace keyhole::level02 {

Level02Test::Level02Test() : LevelRuntime("level02", {.playHooks = true}) {}

void Level02Test::load() { load(readScene(KEYHOLE_LEVEL02_SCENE), KEYHOLE_LEVEL02_SCENE); }

void Level02Test::load(const std::string& scene, const std::string& path) {
  buildLevel("level2", [&] { return buildLevelRoot(definition(), scene, path); });
  ASSERT_TRUE(root_);
  ASSERT_NE(root_->gameMc(), nullptr);
  placeLevel(false);
  // `expect label` without a clip reads the game clip, as the shell's hook would name it.
  DomainScope in(levelDomain_);
  std::weak_ptr<DisplayObject> weakRoot = root_;
  hooks_.setDefaultClip([weakRoot]() -> Clip* {
    auto r = std::dynamic_pointer_cast<LevelRoot>(weakRoot.lock());
    return r ? r->gameMc() : nullptr;
  });
}

void Level02Test::startNewGame() {
  load();
  if (HasFatalFailure()) return;
  game().playfun();
  wait(100);
}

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

PlayRunner::Outcome Level02Test::play(const std::string& text, const std::string& file) {
  PlayContext ctx;
  ctx.loop = loop_.get();
  ctx.stage = &stage_;
  ctx.stores = stores_.get();
  ctx.hooks = &hooks_;
  PlayRunner runner(ctx);
  return runner.runText(text, file);
}

}  // namespace keyhole::level02
