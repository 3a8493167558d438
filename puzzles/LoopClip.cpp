#include "puzzles/LoopClip.h"

#include <algorithm>

#include "puzzles/ClipParts.h"

namespace keyhole {

int LoopClip::defaultLoopLast() const {
  int first = totalFrames() + 1;
  if (const SymbolDef* def = symbol()) {
    for (const auto& [label, frame] : def->labels) {
      if (frame > 1) first = std::min(first, frame);
    }
  }
  return first - 1;
}

void LoopClip::onCreated() {
  loopLast_ = puzzles::positiveParam(*this, "loop");
  if (loopLast_ == 0) loopLast_ = defaultLoopLast();
  loopLast_ = std::clamp(loopLast_, 1, totalFrames());
  for (int frame = loopLast_ + 1; frame <= totalFrames(); ++frame) {
    addFrameScript(frame, [this] {
      // Reached by playing: the loop goes on from its start; reached by a stopping jump: rest here.
      if (isPlaying()) gotoAndPlay(1);
    });
  }
}

puzzles::ParamKeys LoopClip::paramKeys() {
  puzzles::ParamKeys s;
  s.key("loop", puzzles::ParamKind::Positive);
  return s;
}

}  // namespace keyhole
