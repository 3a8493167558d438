/*
 * Decides on frame 1 whether a level's end is shown, played or still waited for, and calls the
 * game's end routine from the last frame. Creation checks the frame numbers against each other and
 * adds the scripts that loop, block input or end the level. Frame 1 then restores the slots and
 * picks one path from the goal, the one-shot flag and the waiting flags; the paths that reach the
 * end meet in lastFrameScript, which turns input on again.
 */
#include "puzzles/ExitDoor.h"

#include "engine/GameClip.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void ExitDoor::onCreated() {
  const std::string who = puzzles::describe(*this, "ExitDoor");
  goal_ = puzzles::FlagCondition::read(params(), "goal", who);
  waitWhen_ = puzzles::FlagCondition::read(params(), "waitWhen", who);
  if (goal_.empty()) log::warn(who + ": params goal names no flag; the end only comes by its trigger");
  last_ = puzzles::lastFrameParam(*this);
  waitFrame_ = puzzles::positiveParam(*this, "waitFrame");
  // A wait frame on or past the last one counts as none, which also rules out any loopEnd below.
  if (waitFrame_ >= last_) waitFrame_ = 0;
  loopEnd_ = puzzles::positiveParam(*this, "loopEnd");
  // With waitFrame 5 and a last frame of 20, loopEnd may be 6 to 19.
  if (loopEnd_ != 0 && (waitFrame_ == 0 || loopEnd_ <= waitFrame_ || loopEnd_ >= last_)) {
    log::warn(who + ": params loopEnd must lie after waitFrame and before the last frame");
    loopEnd_ = 0;
  }
  oneShotFlag_ = paramString("oneShotFlag");
  if (!oneShotFlag_.empty() && !Data::hasMember(oneShotFlag_)) {
    log::warn(who + ": params oneShotFlag " + oneShotFlag_ + " is not a flag of this level");
    oneShotFlag_.clear();
  }
  slots_ = paramInts("slots");

  addFrameScript(1, [this] { firstFrame(); });
  if (waitFrame_ > 1) addFrameScript(waitFrame_, [this] { play(); });
  if (loopEnd_ != 0) addFrameScript(loopEnd_, [this] { gotoAndPlay(waitFrame_); });
  for (int f : paramInts("blockingFrames")) {
    // Frame 1, the last frame, waitFrame and loopEnd are passed over, as those frames have their
    // own part in the sequence. One accepted frame is enough to make this the door form, unless a
    // one-shot flag is set.
    if (f > 1 && f < last_ && f != waitFrame_ && f != loopEnd_) {
      addFrameScript(f, [] { Data::enablefalse(); });
      opensOnEntry_ = oneShotFlag_.empty();
    }
  }
  if (last_ > 1) addFrameScript(last_, [this] { lastFrameScript(); });
}

void ExitDoor::restoreSlots() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // With slots [7, 9], a set obj_hit 9 restores s2.
    if (!Data::obj_hit[slots_[i]]) continue;
    puzzles::showLastFrame(*this, "s" + std::to_string(i + 1));
  }
}

void ExitDoor::firstFrame() {
  stop();
  restoreSlots();
  const bool goal = !goal_.empty() && goal_.allSet();
  if (!oneShotFlag_.empty()) {
    if (Data::flag(oneShotFlag_)) {
      gotoAndStop(last_);
    } else if (goal) {
      // The flag is written before the opening plays, so a clip made later goes straight to the
      // last frame.
      puzzles::writeFlag(*this, oneShotFlag_);
      gotoAndPlay(2);
    }
    return;
  }
  // The later jump wins: a triggered end takes precedence over the waiting loop.
  if (waitFrame_ != 0 && !waitWhen_.empty() && waitWhen_.allSet()) gotoAndStop(waitFrame_);
  if (!goal) return;
  if (opensOnEntry_ && last_ > 2) {
    // Nothing may leave this view until the end routine, which lets go of the hold.
    Data::holdInputOff();
    gotoAndPlay(2);
    return;
  }
  gotoAndStop(last_);
}

void ExitDoor::lastFrameScript() {
  stop();
  Data::enabletrue();
  // Playing past the last frame comes back here through frame 1; the level ends once.
  if (ended_) return;
  // Set before the call, so running this script again during the end routine returns early.
  ended_ = true;
  if (GameClip* game = puzzles::gameOf(*this)) game->removel();
}

puzzles::ParamKeys ExitDoor::paramKeys() {
  puzzles::ParamKeys s;
  s.key("goal", puzzles::ParamKind::Flags)
      .key("last", puzzles::ParamKind::Positive)
      .key("waitWhen", puzzles::ParamKind::Flags)
      .key("waitFrame", puzzles::ParamKind::Positive)
      .key("loopEnd", puzzles::ParamKind::Positive)
      .key("blockingFrames", puzzles::ParamKind::Positives)
      .key("oneShotFlag", puzzles::ParamKind::FlagName)
      .key("slots", puzzles::ParamKind::ObjHits);
  return s;
}

}  // namespace keyhole
