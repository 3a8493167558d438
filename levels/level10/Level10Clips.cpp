#include "levels/level10/Level10Clips.h"

#include <string>

#include "levelstate/Data.h"
#include "puzzles/ClipParts.h"

namespace keyhole::level10 {

void CaseTwin::onCreated() {
  addFrameScript(1, [this] { firstFrame(); });
  addFrameScript(kLidFrame, [this] { lidFrame(); });
  addFrameScript(kOpenFrame, [this] { restFrame(); });
  addFrameScript(kLastFrame, [this] { restFrame(); });
}

void CaseTwin::firstFrame() {
  stop();
  if (Data::flag("obj_hit2")) gotoAndStop(kLidFrame);
  // The jump above may already have left this frame; the solved look wins either way.
  if (Data::flag("puzzlesolved3")) gotoAndStop(kLastFrame);
}

void CaseTwin::lidFrame() {
  stop();
  Data::enabletrue();
  if (DisplayObject* lid = find("mc")) {
    puzzles::armTap(*this, *lid, PointerKind::Click, "movefun16", [this] { movefun16(); });
  }
}

void CaseTwin::movefun16() {
  if (currentFrame() != kLidFrame) return;
  puzzles::playsound(*this, "draw");  // playsound plays nothing for "draw": the tap is silent
  puzzles::writeFlag(*this, "open" + std::to_string(kLidFlag));
  play();
}

void CaseTwin::restFrame() {
  stop();
  Data::enabletrue();
}

}  // namespace keyhole::level10
