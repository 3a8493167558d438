/*
 * Opens a lid, door or drawer in one or two tapped stages and restores the stage reached from the
 * open flags. onCreated settles the params and hooks the frame scripts; a script arms the tap for
 * its stage, movefun sets that stage's flag and plays on, and the next scripted frame stops the
 * clip again.
 */
#include "puzzles/OpenerClip.h"

#include <algorithm>

#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

namespace {

// Flag 0 stands for no flag and reads as closed, without a lookup in Data::open.
bool isOpen(int n) { return n != 0 && Data::open[n]; }

}  // namespace

void OpenerClip::onCreated() {
  const std::string who = puzzles::describe(*this, "OpenerClip");
  flag_ = puzzles::positiveParam(*this, "flag");
  if (flag_ != 0 && !Data::open.has(flag_)) flag_ = 0;
  if (flag_ == 0) log::warn(who + ": params flag names no open flag");
  second_ = puzzles::positiveParam(*this, "secondFlag");
  if (second_ != 0 && !Data::open.has(second_)) {
    log::warn(who + ": params secondFlag names no open flag");
    second_ = 0;
  }
  last_ = puzzles::lastFrameParam(*this);
  middle_ = second_ != 0 ? puzzles::positiveParam(*this, "middle") : 0;
  if (middle_ != 0 && (middle_ <= 1 || middle_ >= last_)) {
    log::warn(who + ": params middle must lie between frame 1 and the last frame");
    middle_ = 0;
  }
  // Past this line second_ and middle_ are either both set or both 0. A second flag without a
  // usable middle frame is dropped, and the clip opens in one stage on flag_ alone.
  if (second_ != 0 && middle_ == 0) second_ = 0;
  restore_ = puzzles::boolParam(*this, "restore", true);
  hotspot_ = paramString("hotspot");
  hotspotSpentBy_ = puzzles::FlagCondition::read(params(), "hotspotSpentBy", who);
  restWhen_ = puzzles::FlagCondition::read(params(), "restWhen", who);
  restFrame_ = puzzles::positiveParam(*this, "restFrame");
  // The resting frame lies outside the opening run: with last 10 of 12 frames, only 11 or 12 will
  // do. An empty restWhen drops it too.
  if (restFrame_ != 0 && (restFrame_ <= last_ || restFrame_ > totalFrames() || restWhen_.empty())) {
    log::warn(who + ": params restFrame must come after the last frame, with restWhen");
    restFrame_ = 0;
  }

  addFrameScript(1, [this] { firstFrame(); });
  if (restFrame_ != 0) addFrameScript(restFrame_, [this] { lastFrameScript(); });
  if (middle_ != 0) addFrameScript(middle_, [this] { middleFrame(); });
  if (last_ > 1) addFrameScript(last_, [this] { lastFrameScript(); });
}

// Frame 1 calls this with flag_ and the middle frame with second_. For 0 nothing is armed, and a
// missing `mc` is logged and leaves that stage without a tap.
void OpenerClip::armTap(int n) {
  if (n == 0) return;
  DisplayObject* tap = find("mc");
  if (!tap) {
    log::warn(puzzles::describe(*this, "OpenerClip") + ": no tap part mc for movefun" + std::to_string(n));
    return;
  }
  puzzles::armTap(*this, *tap, PointerKind::Click, "movefun" + std::to_string(n), [this, n] { movefun(n); });
}

void OpenerClip::firstFrame() {
  stop();
  armTap(flag_);
  // Tested before restore_, so the resting frame applies even to a clip that does not restore its
  // open flags.
  if (restFrame_ != 0 && restWhen_.allSet()) {
    gotoAndStop(restFrame_);
    return;
  }
  if (!restore_) return;
  if (middle_ != 0 && isOpen(flag_)) gotoAndStop(middle_);
  // In the two-stage form with middle 5 and last 10, the first flag alone rests on 5, and the
  // second flag leads to 10 whatever the first one says.
  if (isOpen(second_ != 0 ? second_ : flag_)) gotoAndStop(last_);
}

void OpenerClip::middleFrame() {
  stop();
  Data::enabletrue();
  puzzles::hideTakenObjects(*this);
  armTap(second_);
  if (isOpen(second_)) gotoAndStop(last_);
}

void OpenerClip::lastFrameScript() {
  stop();
  Data::enabletrue();
  puzzles::hideTakenObjects(*this);
  puzzles::hideSpentPart(*this, hotspot_, hotspotSpentBy_);
}

void OpenerClip::movefun(int n) {
  puzzles::playsound(*this, "draw");  // playsound plays nothing for "draw": the tap is silent
  // Written before the clip plays on, so a view left in mid-opening finds the flag set on the next
  // visit.
  puzzles::writeFlag(*this, "open" + std::to_string(n));
  play();
}

puzzles::ParamKeys OpenerClip::paramKeys() {
  puzzles::ParamKeys s;
  s.key("flag", puzzles::ParamKind::OpenFlag)
      .key("last", puzzles::ParamKind::Positive)
      .key("restore", puzzles::ParamKind::Bool)
      .key("hotspot", puzzles::ParamKind::String)
      .key("hotspotSpentBy", puzzles::ParamKind::Flags)
      .key("secondFlag", puzzles::ParamKind::OpenFlag)
      .key("middle", puzzles::ParamKind::Positive)
      .key("restWhen", puzzles::ParamKind::Flags)
      .key("restFrame", puzzles::ParamKind::Positive)
      .require("flag");
  return s;
}

}  // namespace keyhole
