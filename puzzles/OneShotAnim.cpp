/*
 * Plays an animation through once and shows its outcome on later visits, with a puzzlesolved flag
 * as the memory between them. onCreated reads and checks the params, then hooks scripts to the
 * frames that matter. From there the frame scripts drive everything: frame 1 chooses between
 * waiting, playing and jumping ahead, and the rest and last frames stop the clip and turn input
 * back on.
 */
#include "puzzles/OneShotAnim.h"

#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void OneShotAnim::onCreated() {
  const std::string who = puzzles::describe(*this, "OneShotAnim");
  when_ = puzzles::FlagCondition::read(params(), "when", who);
  restWhen_ = puzzles::FlagCondition::read(params(), "restWhen", who);
  flag_ = puzzles::positiveParam(*this, "flag");
  if (flag_ != 0 && !Data::puzzlesolved.has(flag_)) flag_ = 0;
  if (flag_ == 0) log::warn(who + ": params flag names no puzzlesolved flag");
  last_ = puzzles::lastFrameParam(*this);
  rest_ = puzzles::positiveParam(*this, "rest");
  // Rest must lie strictly inside: with last 10, 2 to 9 are kept, while 1 or 10 is logged and
  // becomes 0, meaning no rest frame.
  if (rest_ != 0 && (rest_ <= 1 || rest_ >= last_)) {
    log::warn(who + ": params rest must lie between frame 1 and the last frame");
    rest_ = 0;
  }
  if (auto it = params().find("hotspots"); it != params().end() && it->is_object()) {
    for (const auto& [part, flags] : it->items()) hotspots_[part] = puzzles::FlagCondition::read(*it, part, who);
  }
  flagAt_ = puzzles::positiveParam(*this, "flagAt");
  if (flagAt_ != 0 && (flagAt_ <= 1 || flagAt_ > last_)) {
    log::warn(who + ": params flagAt must lie after frame 1, up to the last frame");
    flagAt_ = 0;
  }

  addFrameScript(1, [this] { firstFrame(); });
  if (rest_ != 0) addFrameScript(rest_, [this] { restFrame(); });
  // When flagAt is the rest or the last frame, that frame's own script writes the flag, so a
  // separate script is needed only elsewhere.
  if (flagAt_ != 0 && flagAt_ != last_ && flagAt_ != rest_) addFrameScript(flagAt_, [this] { writeSpareFlag(); });
  if (last_ > 1) addFrameScript(last_, [this] { lastFrameScript(); });
}

// The zero test comes first so that the flag family is not indexed with 0.
bool OneShotAnim::played() const { return flag_ != 0 && Data::puzzlesolved[flag_]; }

void OneShotAnim::writeSpareFlag() {
  if (flag_ != 0) puzzles::writeFlag(*this, "puzzlesolved" + std::to_string(flag_));
}

void OneShotAnim::firstFrame() {
  stop();
  // An animation without its spare flag could never remember that it played: it stays at rest.
  if (flag_ == 0 || !when_.allSet()) return;
  if (!played()) {
    // Written before it plays, so leaving the view mid-animation still finds the end next time.
    if (flagAt_ == 0) writeSpareFlag();
    gotoAndPlay(2);
    return;
  }
  // With rest 5, last 10 and no flagAt, a later visit lands on 5, and restFrame sends it on to 10
  // if restWhen holds.
  if (flagAt_ != 0) {
    gotoAndStop(flagAt_);
  } else if (rest_ != 0) {
    gotoAndStop(rest_);
  } else {
    gotoAndStop(last_);
  }
}

void OneShotAnim::restFrame() {
  stop();
  Data::enabletrue();
  // The flag is written before the possible jump to the last frame.
  if (flagAt_ == rest_) writeSpareFlag();
  if (restWhen_.allSet()) gotoAndStop(last_);
}

void OneShotAnim::lastFrameScript() {
  stop();
  Data::enabletrue();
  if (flagAt_ == last_) writeSpareFlag();
  for (const auto& [part, spentBy] : hotspots_) puzzles::hideSpentPart(*this, part, spentBy);
}

puzzles::ParamKeys OneShotAnim::paramKeys() {
  puzzles::ParamKeys s;
  s.key("when", puzzles::ParamKind::Flags)
      .key("restWhen", puzzles::ParamKind::Flags)
      .key("flag", puzzles::ParamKind::PuzzleFlag)
      .key("last", puzzles::ParamKind::Positive)
      .key("rest", puzzles::ParamKind::Positive)
      .key("flagAt", puzzles::ParamKind::Positive)
      .key("hotspots", puzzles::partFlagsCheck());
  return s;
}

}  // namespace keyhole
