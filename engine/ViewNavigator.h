#pragma once
// The place where view navigation and pick-up plug into the game clip: the stage click handler
// (`zoomfun`) calls the game clip's navigator. A level's game clip makes its navigator (with its
// pick-up and close-inner tables) in GameClip::makeNavigator; the game clip owns it.

#include "platform/display/Events.h"

namespace keyhole {

class ViewNavigator {
 public:
  virtual ~ViewNavigator() = default;

  // A click anywhere on the stage while play runs. The event's target may lie outside the game
  // clip (the shell's controls, a panel of the level root): a navigator acts only on targets
  // inside the game clip.
  virtual void zoomfun(PointerEvent& event) = 0;
};

}  // namespace keyhole
