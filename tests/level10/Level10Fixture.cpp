/*
 * Gives level 10's tests null-tolerant lookups by path, a script runner, and the callbacks through
 * which drop rows start games and change views.
 */
#include "level10/Level10Fixture.h"

#include "levels/level10/Level10Tables.h"

namespace keyhole::level10 {

Level10Test::Level10Test(testsupport::RuntimeOptions options)
    : LevelTest({"level10", "level10", KEYHOLE_LEVEL10_SCENE, &definition}, options) {}

int Level10Test::frameOf(const std::string& path) const {
  DisplayObject* o = game().findPath(path);
  Clip* c = o ? o->asClip() : nullptr;
  return c ? c->currentFrame() : 0;
}

bool Level10Test::shown(const std::string& path) const {
  DisplayObject* o = game().findPath(path);
  return o && o->visible;
}

void Level10Test::run(const std::string& lines) {
  PlayRunner::Outcome outcome = play(lines, "level 10 test");
  // A failed assertion returns from run only; the calling test carries on unless it checks
  // HasFatalFailure.
  ASSERT_TRUE(outcome.ok) << outcome.message;
}

testsupport::DropWorld Level10Test::world() {
  return {
      [this]() -> GameClip& {
        if (root_) dropLevel();
        stores_->open("escape10")->clear();  // a new game, not one to continue
        startNewGame();
        return game();
      },
      [this](const std::string& view) {
        // The detour makes the requested view be entered afresh even when it is already showing;
        // main2 itself needs main1 as its detour.
        visit(view == "main2" ? "main1" : "main2");
        visit(view);
      },
      [this](double ms) { wait(ms); },
      [this](const std::string& text) { return play(text, "level 10 row"); },
  };
}

}  // namespace keyhole::level10
