/*
 * Turns wheels from button presses and judges them against combination_, which supplies both the
 * targets and the number of wheels. A press sounds, steps its wheel if the wheel's condition
 * allows, refreshes that wheel's indicator and then runs the inherited goal test, so indicator and
 * test both see the frame after the step. The wheels' own frames are the state of the lock, and
 * arming stops them without returning them to a first frame.
 */
#include "puzzles/WheelLock.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void WheelLock::onCreated() {
  PuzzleClip::onCreated();
  const std::string who = puzzles::describe(*this, "WheelLock");
  combination_ = puzzles::FrameTargets::read(*this, "combination", who);
  if (auto it = params().find("wheelWhen"); it != params().end() && it->is_object()) {
    for (const auto& [key, flags] : it->items()) {
      const int k = std::atoi(key.c_str());
      // wheels() comes from the combination, which must therefore be read before this loop. A key
      // outside 1 to that count is logged and dropped, and the other entries still apply.
      if (k < 1 || k > wheels()) {
        log::warn(who + ": params wheelWhen names no wheel " + key);
        continue;
      }
      // FlagCondition::read looks its flags up by key in an object, so the bare list is wrapped in
      // one.
      wheelWhen_[k] = puzzles::FlagCondition::read(nlohmann::json{{"when", flags}}, "when", who);
    }
  }
  indicators_ = puzzles::boolParam(*this, "indicators", false);
  indicatorsWhen_ = puzzles::FlagCondition::read(params(), "indicatorsWhen", who);
}

Clip* WheelLock::indicator(int k) const {
  // Null covers both the form without indicators and an indicator that is absent or destroyed, so
  // callers simply skip it.
  if (!indicators_) return nullptr;
  DisplayObject* ss = find("ss" + std::to_string(k));
  return ss && !ss->destroyed() ? ss->asClip() : nullptr;
}

void WheelLock::startIndicators() {
  for (int k = 1; k <= wheels(); ++k) {
    // The start frame is held to the clip's length: with 10 frames, wheel 3 starts at 6, while
    // wheel 6 would start at 12 and starts at 10 instead.
    if (Clip* ss = indicator(k)) ss->gotoAndPlay(std::min(2 * k, ss->totalFrames()));
  }
}

void WheelLock::updateIndicator(int k) {
  Clip* ss = indicator(k);
  if (!ss) return;
  DisplayObject* wheel = find("m" + std::to_string(k));
  const bool onTarget = wheel && wheel->asClip() && wheel->asClip()->currentFrame() == combination_.target(k);
  const std::string ok = "ok" + std::to_string(k);
  // A clip lacking the label is never sent to it and keeps playing even when its wheel is right.
  if (onTarget && indicatorsWhen_.allSet() && ss->hasLabel(ok)) {
    ss->gotoAndStop(ok);
    return;
  }
  // Off target (or the clue not yet found): the indicator goes on animating from where it was.
  ss->gotoAndPlay(ss->currentFrame() < ss->totalFrames() ? ss->currentFrame() + 1 : 1);
}

void WheelLock::armParts() {
  for (int k = 1; k <= wheels(); ++k) {
    // A wheel rests on the frame it shows until its button steps it.
    if (DisplayObject* wheel = find("m" + std::to_string(k)); wheel && wheel->asClip()) wheel->asClip()->stop();
    DisplayObject* button = find("s" + std::to_string(k));
    if (!button) {
      log::warn(puzzles::describe(*this, "WheelLock") + ": no button s" + std::to_string(k));
      continue;
    }
    puzzles::armTap(*this, *button, PointerKind::Click, "clickFun", [this, k] { clickFun(k); });
  }
  startIndicators();
}

void WheelLock::disarmParts() {
  for (int k = 1; k <= wheels(); ++k) puzzles::disarmTap(find("s" + std::to_string(k)), PointerKind::Click, "clickFun");
}

void WheelLock::clickFun(int k) {
  pressSound();
  auto held = wheelWhen_.find(k);
  // A wheel with no entry in wheelWhen_ turns freely.
  if (held == wheelWhen_.end() || held->second.allSet()) {
    // A wheel that is not there stops the press here (the goal cannot hold without it anyway).
    childAs<Clip>("m" + std::to_string(k)).nextFrame();
  }
  updateIndicator(k);
  clickFun1();
}

bool WheelLock::partsOnTarget() const { return combination_.allOnTarget(*this, "m"); }

puzzles::ParamKeys WheelLock::paramKeys() {
  puzzles::ParamKeys s;
  s.with(puzzles::puzzleClipParams())
      .key("combination", puzzles::ParamKind::Positives)
      .key("indicators", puzzles::ParamKind::Bool)
      .key("indicatorsWhen", puzzles::ParamKind::Flags)
      .key("wheelWhen",
           [](const nlohmann::json& v) -> std::optional<std::string> {
             if (!v.is_object()) return "must be an object of wheel number: [flag names], not " + v.dump();
             for (const auto& [key, flags] : v.items()) {
               // Digits only, because onCreated converts the key with atoi, which would read 2x as
               // 2. Whether such a wheel exists is tested there, not here.
               if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos || !flags.is_array()) {
                 return "must map wheel numbers to lists of flag names, not " + v.dump();
               }
             }
             return std::nullopt;
           })
      .require("combination");
  s.whole([](const nlohmann::json& p) -> std::vector<std::string> {
    if (p["combination"].empty()) return {"combination must name at least one wheel"};
    return {};
  });
  return s;
}

}  // namespace keyhole
