/*
 * Registers, on creation, a frame 1 script that stops and hides the clip.
 */
#include "engine/ContinuePanel.h"

namespace keyhole {

void ContinuePanel::onCreated() {
  addFrameScript(1, [this] {
    stop();
    visible = false;
  });
}

}  // namespace keyhole
