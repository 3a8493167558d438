#include "puzzles/WheelLock.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void WheelLock::onCreated() {
  PuzzleClip::onCreated();
  combination_ = puzzles::FrameTargets::read(*this, "combination", puzzles::describe(*this, "WheelLock"));
  indicators_ = puzzles::boolParam(*this, "indicators", false);
  indicatorsWhen_ = puzzles::FlagCondition::read(params(), "indicatorsWhen", puzzles::describe(*this, "WheelLock"));
}

Clip* WheelLock::indicator(int k) const {
  if (!indicators_) return nullptr;
  DisplayObject* ss = find("ss" + std::to_string(k));
  return ss && !ss->destroyed() ? ss->asClip() : nullptr;
}

void WheelLock::startIndicators() {
  for (int k = 1; k <= wheels(); ++k) {
    if (Clip* ss = indicator(k)) ss->gotoAndPlay(std::min(2 * k, ss->totalFrames()));
  }
}

void WheelLock::updateIndicator(int k) {
  Clip* ss = indicator(k);
  if (!ss) return;
  DisplayObject* wheel = find("m" + std::to_string(k));
  const bool onTarget = wheel && wheel->asClip() && wheel->asClip()->currentFrame() == combination_.target(k);
  const std::string ok = "ok" + std::to_string(k);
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
  // A wheel that is not there stops the press here (the goal cannot hold without it anyway).
  childAs<Clip>("m" + std::to_string(k)).nextFrame();
  updateIndicator(k);
  clickFun1();
}

bool WheelLock::partsOnTarget() const { return combination_.allOnTarget(*this, "m"); }

puzzles::ParamSpec WheelLock::paramSpec() {
  puzzles::ParamSpec s;
  s.with(puzzles::puzzleClipParams())
      .key("combination", puzzles::ParamKind::Positives)
      .key("indicators", puzzles::ParamKind::Bool)
      .key("indicatorsWhen", puzzles::ParamKind::Flags)
      .require("combination");
  s.whole([](const nlohmann::json& p) -> std::vector<std::string> {
    if (p["combination"].empty()) return {"combination must name at least one wheel"};
    return {};
  });
  return s;
}

}  // namespace keyhole
