/*
 * Sets level 7 up in the shared test world and wraps its store, parts and pickups in short
 * helpers; a missing part or store key gives null or 0.
 */
#include "level07/Level07Fixture.h"

#include "engine/Inventory.h"
#include "levels/level07/Level07Tables.h"

namespace keyhole::level07 {

Level07Test::Level07Test() : LevelTest({"level07", "level7", KEYHOLE_LEVEL07_SCENE, &definition}) {}

GameClip& Level07Test::newGame() {
  // A level left from an earlier call is dropped first, so one test can start several new games in
  // a loop.
  if (root_) dropLevel();
  stores_->open("escape7")->clear();
  startNewGame();
  return game();
}

void Level07Test::run(const std::string& lines) {
  PlayRunner::Outcome outcome = play(lines, "level 7 test");
  // The assertion ends only this helper, so the calling test runs on after a failed line.
  ASSERT_TRUE(outcome.ok) << outcome.message;
}

Clip* Level07Test::part(const std::string& path) const {
  DisplayObject* o = game().findPath(path);
  return o && !o->destroyed() ? o->asClip() : nullptr;
}

int Level07Test::frameOf(const std::string& path) const {
  Clip* c = part(path);
  return c ? c->currentFrame() : 0;
}

InventorySlot& Level07Test::slot(int n) const { return *game().inventory().slot(n); }

Value Level07Test::stored(const std::string& key) const {
  return stores_->open("escape7")->get(key).value_or(Value());
}

void Level07Test::pickUp(int item, int object) {
  ASSERT_TRUE(game().clickFunction(item, "obj_taken" + std::to_string(object))) << "item " << item;
  wait(550);  // the picture's flight to its slot
}

}  // namespace keyhole::level07
