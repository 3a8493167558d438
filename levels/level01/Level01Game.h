#pragma once
// Level 1's game clip (class "Level01Game"): the engine's game clip with level 1's tables, its
// view scripts (Level01Views.cpp) and its pick-up and drop rules (Level01DropRules.cpp). Owned by
// the display tree (the level root's `gameMc`).

#include <memory>

#include "engine/DropRules.h"
#include "engine/GameClip.h"

namespace keyhole::level01 {

class Level01Game : public GameClip {
 public:
  Level01Game();
  // The engine's scripts, then the script of every view.
  void onCreated() override;

  // Level 1's delayed group checks, the liquid stand `zm8` and the board sockets `zm14`: the
  // engine schedules them after each fill; calling one runs the check now.
  void ss();
  void ss1();

 protected:
  std::unique_ptr<ViewNavigator> makeNavigator() override;
  std::unique_ptr<ItemDragger> makeDragger() override;
};

// Level 1's drop rules in the order they are tested.
DropTable dropTable();

}  // namespace keyhole::level01
