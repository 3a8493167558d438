/*
 * From a script on frame 1, makes the child clip clickable and passes its clicks to the enclosing
 * game clip.
 */
#include "engine/HintButton.h"

#include "engine/GameClip.h"

namespace keyhole {

void HintButton::onCreated() {
  addFrameScript(1, [this] {
    stop();
    DisplayObject& mc = child("mc");
    mc.buttonMode = true;
    mc.addListener(PointerKind::Click, "hintviewfun", [this](PointerEvent&) {
      if (GameClip* game = GameClip::of(this)) game->hintviewfun();
    });
  });
}

}  // namespace keyhole
