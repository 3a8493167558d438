#include "levels/level01/Level01Game.h"

#include "levels/level01/Level01Tables.h"

namespace keyhole::level01 {

Level01Game::Level01Game() : GameClip(makeTables()) {}

}  // namespace keyhole::level01
