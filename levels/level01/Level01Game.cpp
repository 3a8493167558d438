/*
 * Plugs level 1's tables into the engine's game clip: item tables through the constructor,
 * navigation and drop tables through the two factory overrides.
 */
#include "levels/level01/Level01Game.h"

#include "engine/Dragger.h"
#include "engine/Navigator.h"
#include "levels/level01/Level01Tables.h"

namespace keyhole::level01 {

Level01Game::Level01Game() : GameClip(makeTables()) {}

std::unique_ptr<ViewNavigator> Level01Game::makeNavigator() {
  return std::make_unique<Navigator>(*this, navigationTables());
}

std::unique_ptr<ItemDragger> Level01Game::makeDragger() { return std::make_unique<Dragger>(*this, dropTable()); }

void Level01Game::ss() {
  // The cast gives null when there is no dragger or it is of another type, and the check is then
  // skipped.
  if (auto* d = dynamic_cast<Dragger*>(dragger())) d->groupCheck("zm8");
}

void Level01Game::ss1() {
  if (auto* d = dynamic_cast<Dragger*>(dragger())) d->groupCheck("zm14");
}

}  // namespace keyhole::level01
