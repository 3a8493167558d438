/*
 * Sets level 8 up in the shared test world and packs new game, fresh entry, waiting and script
 * play into callbacks that drop-row tests and newGameOn share.
 */
#include "level08/Level08Fixture.h"

#include "levels/level08/Level08Tables.h"
#include "levelstate/Data.h"

namespace keyhole::level08 {

Level08Test::Level08Test() : LevelTest({"level08", "level8", KEYHOLE_LEVEL08_SCENE, &definition}) {}

int Level08Test::frameOf(const std::string& path) const {
  DisplayObject* o = game().findPath(path);
  Clip* c = o ? o->asClip() : nullptr;
  return c ? c->currentFrame() : 0;
}

// The callbacks capture this fixture, so the returned world must not outlive it.
testsupport::DropWorld Level08Test::world() {
  return {
      [this]() -> GameClip& {
        if (root_) dropLevel();
        stores_->open("escape8")->clear();  // a new game, not one to continue
        startNewGame();
        return game();
      },
      [this](const std::string& view) {
        // Leaves for another room first, so the view is shown anew even if it was already open.
        visit(view == "main2" ? "main1" : "main2");
        visit(view);
      },
      [this](double ms) { wait(ms); },
      [this](const std::string& text) { return play(text, "level 8 row"); },
  };
}

void Level08Test::newGameOn(const std::string& view, const std::vector<std::string>& flags) {
  world().newGame();
  // Flags follow the new game and precede the entry, so the view's script sees them.
  for (const std::string& f : flags) Data::setFlag(f, true);
  world().enter(view);
}

}  // namespace keyhole::level08
