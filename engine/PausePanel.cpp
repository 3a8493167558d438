/*
 * Sets the layer up from a script on frame 1, wiring `btn` to the same toggle that pauses the
 * game.
 */
#include "engine/PausePanel.h"

#include "engine/GameClip.h"

namespace keyhole {

void PausePanel::onCreated() {
  addFrameScript(1, [this] {
    stop();
    visible = false;
    DisplayObject& btn = child("btn");
    btn.buttonMode = true;
    btn.addListener(PointerKind::Click, "pause_fun", [this](PointerEvent&) {
      if (GameClip* game = GameClip::of(this)) game->pause_fun();
    });
  });
}

}  // namespace keyhole
