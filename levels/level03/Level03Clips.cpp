/*
 * Runs a clip whose timeline is split into stretches: a tap animation that returns to rest, and a
 * later part reached once the obj_hit flags are set. onCreated checks the parameters and hooks the
 * frames; frame 1 then rebuilds the look from the flags, arms the tap and skips ahead if the
 * target is already filled.
 */
#include "levels/level03/Level03Clips.h"

#include <string>

#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole::level03 {

void TapSocket::onCreated() {
  if (int flag = puzzles::positiveParam(*this, "flag"); flag != 0) hits_.push_back(flag);
  if (auto it = params().find("slots"); it != params().end() && it->is_array()) {
    // A non-integer entry becomes 0 instead of being skipped, so the check below still sees it.
    for (const auto& n : *it) hits_.push_back(n.is_number_integer() ? n.get<int>() : 0);
  }
  firstTap_ = puzzles::positiveParam(*this, "firstTap");
  return_ = puzzles::positiveParam(*this, "returnFrame");
  rest_ = puzzles::positiveParam(*this, "rest");
  secondTap_ = puzzles::positiveParam(*this, "secondTap");
  const int last = totalFrames();
  bool ok = !hits_.empty() && Data::open.has(firstTap_) && return_ > 2 && return_ < last;
  for (int n : hits_) ok = ok && Data::obj_hit.has(n);
  // Either parameter alone triggers this check, so half a two-stage form does not slip through.
  if (secondTap_ != 0 || rest_ != 0) ok = ok && Data::open.has(secondTap_) && rest_ > return_ && rest_ < last;
  if (!ok) {
    log::warn(puzzles::describe(*this, "TapSocket") +
              ": params need flag or slots, firstTap, 2 < returnFrame < the last frame, and with secondTap "
              "returnFrame < rest < the last frame");
    addFrameScript(1, [this] { stop(); });
    return;
  }
  addFrameScript(1, [this] { firstFrame(); });
  // Frame 1 arms the tap again. A drop animation has to start past this frame, or playing through
  // it would end here.
  addFrameScript(return_, [this] { gotoAndStop(1); });
  if (secondTap_ != 0) addFrameScript(rest_, [this] { restFrame(); });
  addFrameScript(last, [this] { lastFrameScript(); });
}

// An empty list would count as filled; onCreated refuses one.
bool TapSocket::filled() const {
  for (int n : hits_) {
    if (!Data::obj_hit[n]) return false;
  }
  return true;
}

void TapSocket::tap(int flag, int restingOn) {
  // Each part answers only while the clip rests where it was armed: a tap during an animation
  // changes nothing.
  if (currentFrame() != restingOn) return;
  puzzles::playsound(*this, "draw");
  puzzles::writeFlag(*this, "open" + std::to_string(flag));
  play();
}

void TapSocket::firstFrame() {
  stop();
  if (DisplayObject* mc = find("mc")) {
    puzzles::armTap(*this, *mc, PointerKind::Click, "movefun" + std::to_string(firstTap_),
                    [this] { tap(firstTap_, 1); });
  }
  if (hits_.size() > 1) {
    for (std::size_t i = 0; i < hits_.size(); ++i) {
      if (Data::obj_hit[hits_[i]]) puzzles::showLastFrame(*this, "s" + std::to_string(i + 1));
    }
  }
  // A filled one-stage clip shows its last frame; a two-stage one goes to rest_, where the second
  // tap is still to come.
  if (filled()) gotoAndStop(secondTap_ != 0 ? rest_ : totalFrames());
}

void TapSocket::restFrame() {
  stop();
  Data::enabletrue();
  if (DisplayObject* mc = find("mc")) {
    puzzles::armTap(*this, *mc, PointerKind::Click, "movefun" + std::to_string(secondTap_),
                    [this] { tap(secondTap_, rest_); });
  }
}

void TapSocket::lastFrameScript() {
  stop();
  Data::enabletrue();
  puzzles::hideTakenObjects(*this);
}

}  // namespace keyhole::level03
