/*
 * Stops the clip on frame 1 and again on its last frame, where input is turned on; a one-frame
 * clip gets only the first stop.
 */
#include "puzzles/PlainAnim.h"

#include "levelstate/Data.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void PlainAnim::onCreated() {
  last_ = puzzles::lastFrameParam(*this);
  addFrameScript(1, [this] { stop(); });
  if (last_ > 1) addFrameScript(last_, [this] { lastFrameScript(); });
}

void PlainAnim::lastFrameScript() {
  stop();
  Data::enabletrue();
  puzzles::hideTakenObjects(*this);
}

puzzles::ParamKeys PlainAnim::paramKeys() {
  puzzles::ParamKeys s;
  s.key("last", puzzles::ParamKind::Positive);
  return s;
}

}  // namespace keyhole
