#include "levels/level08/Level08Clips.h"

#include <memory>
#include <string>

#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole::level08 {

puzzles::ParamKeys CauldronTarget::paramKeys() {
  puzzles::ParamKeys keys = SocketClip::paramKeys();
  keys.key("tapFlag", puzzles::ParamKind::OpenFlag).key("returnFrame", puzzles::ParamKind::Positive);
  keys.require("tapFlag").require("returnFrame");
  return keys;
}

void CauldronTarget::onCreated() {
  SocketClip::onCreated();
  tapFlag_ = puzzles::positiveParam(*this, "tapFlag");
  return_ = puzzles::positiveParam(*this, "returnFrame");
  if (!Data::open.has(tapFlag_) || return_ <= 2 || return_ >= last()) {
    log::warn(puzzles::describe(*this, "CauldronTarget") +
              ": params need tapFlag (an open flag) and 2 < returnFrame < the last frame");
    return;  // a plain socket: the drop still works, the taps do nothing
  }
  addFrameScript(1, [this] { firstFrame(); });
  addFrameScript(return_, [this] { gotoAndStop(1); });
}

void CauldronTarget::firstFrame() {
  stop();
  if (DisplayObject* mc = find("mc")) {
    puzzles::armTap(*this, *mc, PointerKind::Click, "movefun" + std::to_string(tapFlag_), [this] { tapStand(); });
  }
  if (filled()) gotoAndStop(last());
}

void CauldronTarget::tapStand() {
  // The loop answers only from rest: a tap while it plays, or once the Cauldron stands, does nothing.
  if (currentFrame() != 1 || filled()) return;
  puzzles::writeFlag(*this, "open" + std::to_string(tapFlag_));
  play();
}

}  // namespace keyhole::level08
