/*
 * Rebuilds a drop target from stored flags on each visit and lets its lid be opened by a tap.
 * Frame 1 decides where the clip rests, frame 2 arms the lid, and the tap plays on to frame 3.
 */
#include "levels/level07/Level07Clips.h"

#include <string>

#include "levelstate/Data.h"
#include "puzzles/ClipParts.h"

namespace keyhole::level07 {

void AntSockets::onCreated() {
  addFrameScript(1, [this] { firstFrame(); });
  addFrameScript(2, [this] { closedFrame(); });
  addFrameScript(3, [this] { restFrame(); });
  addFrameScript(4, [this] { restFrame(); });
}

// The loop does not stop at an empty socket: with obj_hit6 and obj_hit8 set, s1 and s3 show filled
// and frame 1 stays.
void AntSockets::firstFrame() {
  stop();
  bool all = true;
  for (int i = 0; i < kSockets; ++i) {
    if (Data::obj_hit[kFirstFlag + i]) {
      puzzles::showLastFrame(*this, "s" + std::to_string(i + 1));
    } else {
      all = false;
    }
  }
  if (!all) return;
  gotoAndStop(2);
  if (Data::puzzlesolved[kPuzzle] && !destroyed()) gotoAndStop(kSolvedFrame);
}

void AntSockets::closedFrame() {
  stop();
  Data::enabletrue();
  DisplayObject* lid = find("mc");
  if (!lid) return;
  lid->buttonMode = true;
  puzzles::armTap(*this, *lid, PointerKind::Click, "movefun10", [this] { movefun10(); });
}

void AntSockets::movefun10() {
  // Once play() has left frame 2, a further tap writes nothing.
  if (currentFrame() != 2) return;
  puzzles::playsound(*this, "draw");
  puzzles::writeFlag(*this, "open" + std::to_string(kOpenFlag));
  play();
}

void AntSockets::restFrame() {
  stop();
  Data::enabletrue();
}

}  // namespace keyhole::level07
