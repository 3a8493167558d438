#include "level05/Level05Fixture.h"

#include "levels/level05/Level05Tables.h"
#include "puzzles/LevelPackage.h"

namespace keyhole::level05 {

Level05Test::Level05Test() : LevelRuntime("level05", {.playHooks = true}) {}

void Level05Test::load() { load(readScene(KEYHOLE_LEVEL05_SCENE), KEYHOLE_LEVEL05_SCENE); }

void Level05Test::load(const std::string& scene, const std::string& path) {
  buildLevel("level5", [&] { return buildLevelRoot(definition(), scene, path); });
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

void Level05Test::startNewGame() {
  load();
  if (HasFatalFailure()) return;
  game().playfun();
  wait(100);
}

PlayRunner::Outcome Level05Test::play(const std::string& text, const std::string& file) {
  PlayContext ctx;
  ctx.loop = loop_.get();
  ctx.stage = &stage_;
  ctx.stores = stores_.get();
  ctx.hooks = &hooks_;
  PlayRunner runner(ctx);
  return runner.runText(text, file);
}

}  // namespace keyhole::level05
