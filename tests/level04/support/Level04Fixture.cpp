#include "level04/support/Level04Fixture.h"

#include "levels/level04/Level04Tables.h"
#include "puzzles/LevelPackage.h"

namespace keyhole::level04 {

Level04Test::Level04Test(testsupport::RuntimeOptions options) : LevelRuntime("level04", options) {}

void Level04Test::load() { load(readScene(KEYHOLE_LEVEL04_SCENE), KEYHOLE_LEVEL04_SCENE); }

void Level04Test::loadHosted() {
  buildLevel("level4",
             [] { return buildLevelRoot(definition(), readScene(KEYHOLE_LEVEL04_SCENE), KEYHOLE_LEVEL04_SCENE); });
  ASSERT_TRUE(root_);
  placeLevel(true);
}

void Level04Test::load(const std::string& scene, const std::string& path) {
  buildLevel("level4", [&] { return buildLevelRoot(definition(), scene, path); });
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

void Level04Test::startNewGame() {
  load();
  if (HasFatalFailure()) return;
  game().playfun();
  wait(100);
}

PlayRunner::Outcome Level04Test::play(const std::string& text, const std::string& file) {
  PlayContext ctx;
  ctx.loop = loop_.get();
  ctx.stage = &stage_;
  ctx.stores = stores_.get();
  ctx.hooks = &hooks_;
  PlayRunner runner(ctx);
  return runner.runText(text, file);
}

}  // namespace keyhole::level04
