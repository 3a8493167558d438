#include "levels/level01/Level01Game.h"

namespace keyhole::level01 {

std::unique_ptr<ViewNavigator> Level01Game::makeNavigator() { return nullptr; }
std::unique_ptr<ItemDragger> Level01Game::makeDragger() { return nullptr; }
void Level01Game::ss() {}
void Level01Game::ss1() {}

}  // namespace keyhole::level01
