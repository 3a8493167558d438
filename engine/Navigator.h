#pragma once
// The engine's stage click handler `zoomfun`: reads the tapped instance's name and navigates
// (`backbtn`, `closeBtn1`, hotspots `zoom<N>`, room buttons `main<N>`) or picks an object up
// (`object<K>`, through the level's StackedPickup ranges). A level's game clip makes one in
// GameClip::makeNavigator with its NavigationTables; the game clip owns it.

#include <string>

#include "engine/NavigationTables.h"
#include "engine/ViewNavigator.h"

namespace keyhole {

class DisplayObject;
class GameClip;

class Navigator : public ViewNavigator {
 public:
  Navigator(GameClip& game, NavigationTables tables);

  void zoomfun(PointerEvent& event) override;

  // What a tap on `target` does (zoomfun without the event). Targets outside the game clip, and
  // taps while the game clip's input is blocked, do nothing.
  void tapped(DisplayObject* target);

  // `closeBtn1`: the examined item shows again in its slot, the close rules run, and the game
  // clip returns to `lastFrame`.
  void closeInspection();

  // The item a tapped `object<K>` gives.
  int itemForObject(int object) const { return keyhole::itemForObject(tables_.pickups, object); }

  const NavigationTables& tables() const { return tables_; }

 private:
  void goToView(const std::string& label);
  void pickUp(int object, DisplayObject& instance);

  GameClip& game_;
  NavigationTables tables_;
};

}  // namespace keyhole
