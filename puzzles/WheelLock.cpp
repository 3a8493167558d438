#include "puzzles/WheelLock.h"

#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void WheelLock::onCreated() {
  PuzzleClip::onCreated();
  combination_ = puzzles::FrameTargets::read(*this, "combination", puzzles::describe(*this, "WheelLock"));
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
}

void WheelLock::disarmParts() {
  for (int k = 1; k <= wheels(); ++k) puzzles::disarmTap(find("s" + std::to_string(k)), PointerKind::Click, "clickFun");
}

void WheelLock::clickFun(int k) {
  pressSound();
  // A wheel that is not there stops the press here (the goal cannot hold without it anyway).
  childAs<Clip>("m" + std::to_string(k)).nextFrame();
  clickFun1();
}

bool WheelLock::partsOnTarget() const { return combination_.allOnTarget(*this, "m"); }

puzzles::ParamSpec WheelLock::paramSpec() {
  puzzles::ParamSpec s;
  s.with(puzzles::puzzleClipParams()).key("combination", puzzles::ParamKind::Positives).require("combination");
  s.whole([](const nlohmann::json& p) -> std::vector<std::string> {
    if (p["combination"].empty()) return {"combination must name at least one wheel"};
    return {};
  });
  return s;
}

}  // namespace keyhole
