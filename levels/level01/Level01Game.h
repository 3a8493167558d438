#pragma once
// Level 1's game clip (class "Level01Game"): the engine's game clip with level 1's tables, its
// view scripts and its pick-up and drop rules. Owned by the display tree (the level root's
// `gameMc`).

#include <memory>
#include <string>

#include "engine/GameClip.h"

namespace keyhole::level01 {

class Level01Game : public GameClip {
 public:
  Level01Game();
  // The engine's scripts, then the scripts of every view (Level01Views.cpp).
  void onCreated() override;

  // Level 1's delayed group checks: the liquid stand `zm8` and the board sockets `zm14`.
  void ss();
  void ss1();

 protected:
  std::unique_ptr<ViewNavigator> makeNavigator() override;
  std::unique_ptr<ItemDragger> makeDragger() override;

 private:
  void roomScripts();
  void closeUpScripts();
  void inspectionScripts();
  void recordView(const std::string& label);
  void hideNamed(const std::string& name);
  void showHintButton(bool show);
};

}  // namespace keyhole::level01
