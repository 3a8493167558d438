#pragma once
// A level's test world with no shell: the shared level runtime (LevelRuntime) with play hooks; the
// level is built from its scene source under a domain of its own and placed straight on the stage.
// Header-only, so that only the level test programs (which link the puzzle families) compile it.
// Each level's fixture (tests/levelNN) is this with the level's definition; owned by each test.

#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "engine/GameClip.h"
#include "engine/LevelDefinition.h"
#include "engine/LevelRoot.h"
#include "platform/host/PlayRunner.h"
#include "puzzles/LevelPackage.h"
#include "tests/support/LevelRuntime.h"

namespace keyhole::testsupport {

struct LevelUnderTest {
  std::string label;       // names the temporary data folder ("level03")
  std::string domainName;  // the level's domain ("level3")
  std::string scene;       // the scene source in the tree
  std::function<LevelDefinition()> definition;
};

class LevelTest : public ::testing::Test, public LevelRuntime {
 protected:
  explicit LevelTest(LevelUnderTest level, RuntimeOptions options = {.playHooks = true})
      : LevelRuntime(level.label, options), level_(std::move(level)) {}

  // Builds the level (its title frame runs) and puts it on the stage with no shell above it;
  // `scene` replaces the level's scene file (a small scene of the level's classes).
  void load() { load(readScene(level_.scene), level_.scene); }
  void load(const std::string& scene, const std::string& path) {
    buildLevel(level_.domainName, [&] { return buildLevelRoot(level_.definition(), scene, path); });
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
  // Under the stand-in shell's host clip (the world was made with a shell).
  void loadHosted() {
    buildLevel(level_.domainName,
               [&] { return buildLevelRoot(level_.definition(), readScene(level_.scene), level_.scene); });
    ASSERT_TRUE(root_);
    placeLevel(true);
  }
  // Loads, presses play and waits for the first view.
  void startNewGame() {
    load();
    if (HasFatalFailure()) return;
    game().playfun();
    wait(100);
  }
  // Runs play-script text against the level; `file` names it in failures.
  PlayRunner::Outcome play(const std::string& text, const std::string& file) {
    PlayContext ctx;
    ctx.loop = loop_.get();
    ctx.stage = &stage_;
    ctx.stores = stores_.get();
    ctx.hooks = &hooks_;
    PlayRunner runner(ctx);
    return runner.runText(text, file);
  }

  const LevelUnderTest level_;
};

}  // namespace keyhole::testsupport
