/*
 * Shows the hand cursor over a clip and, in the resting form, stops it whenever frame 1 runs.
 */
#include "puzzles/CursorClip.h"

#include "puzzles/ClipParts.h"

namespace keyhole {

void CursorClip::onCreated() {
  rest_ = puzzles::boolParam(*this, "rest", true);
  addFrameScript(1, [this] {
    buttonMode = true;
    if (rest_) stop();
  });
}

puzzles::ParamKeys CursorClip::paramKeys() {
  puzzles::ParamKeys s;
  s.key("rest", puzzles::ParamKind::Bool);
  return s;
}

}  // namespace keyhole
